/*
 * Runs CameraAdjust on a bare camera node and wall node and checks what its sliders do to the
 * scene, to the TestData record and to the saved file. The nodes start at values that differ from
 * the record's defaults, so a changed position shows that the adjuster wrote it. Start() applies
 * the record, so a test that needs other stored values puts them into TestData before calling it.
 */
#include "panel/camera_adjust.h"

#include <optional>

#include "engine/node.h"
#include "panel_fixture.h"

namespace {

using Axis = CameraAdjust::Axis;

class CameraAdjustTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    camera.localPosition = {0, 1, -2};
    camera.SetLocalEuler({3, 0, 0});
    walls.localPosition = {0, 0, 4};
  }
  // Building again replaces the previous adjuster. With no game given, Start() still places the
  // wall; the game matters only to tests that hold the wall back.
  CameraAdjust& make(const IPanelGame* g = nullptr) {
    adjust.emplace(camera, walls, g, [this](TestID id) { sent.push_back(id); });
    return *adjust;
  }

  eng::Node camera{"camera"}, walls{"walls"};
  FakeGame game;
  std::vector<TestID> sent;
  // Declared last so that it is destroyed first, while the nodes, the game and the list its
  // callback writes to still exist.
  std::optional<CameraAdjust> adjust;
};

TEST_F(CameraAdjustTest, StartAppliesTheStoredValuesToCameraAndWall) {
  // The values are camera height, camera depth, camera tilt, wall depth and the fine flag, in that
  // order.
  TestData::Inst().data = TD{3.5f, -6, 20, 2.5f, false};
  CameraAdjust& cam = make();
  cam.Start();
  EXPECT_FLOAT_EQ(camera.localPosition.y, 3.5f);
  EXPECT_FLOAT_EQ(camera.localPosition.z, -6);
  EXPECT_NEAR(camera.LocalEuler().x, 20, 1e-3);
  EXPECT_FLOAT_EQ(walls.localPosition.z, 2.5f);
  // A label is the axis caption followed directly by the value with four decimals, so 3.5 reads
  // 3.5000.
  EXPECT_EQ(cam.slider(Axis::Y).label, "高度3.5000");
  EXPECT_EQ(cam.slider(Axis::W).label, "墙2.5000");
}

TEST_F(CameraAdjustTest, BeforeStartNothingMoves) {
  CameraAdjust& cam = make();
  cam.OnValueChanged(Axis::Y, 7);
  EXPECT_FLOAT_EQ(camera.localPosition.y, 1);
}

TEST_F(CameraAdjustTest, ASliderMovesTheSceneAtOnceAndWritesTheRecordUnsaved) {
  CameraAdjust& cam = make();
  cam.Start();
  cam.OnValueChanged(Axis::Z, -7.25f);
  cam.OnValueChanged(Axis::RX, 33);
  EXPECT_FLOAT_EQ(camera.localPosition.z, -7.25f);
  EXPECT_NEAR(camera.LocalEuler().x, 33, 1e-3);
  EXPECT_EQ(cam.slider(Axis::RX).label, "角度33.0000");
  EXPECT_FLOAT_EQ(TestData::Inst().CameraZ(), -7.25f);
  // The slider has changed only the record in memory; the file first appears with OnClickSave().
  EXPECT_FALSE(fs::exists(TestData::pdFile()));
  cam.OnClickSave();
  // Drops the record in memory so that the next Inst() has to read the file. Without this the
  // check would pass on the old object.
  TestData::destroy();
  EXPECT_FLOAT_EQ(TestData::Inst().CameraZ(), -7.25f);
}

TEST_F(CameraAdjustTest, ValuesAreHeldInTheirFullRanges) {
  TestData::Inst().data = TD{12, 3, -5, 0.5f, false};  // a hand-edited file
  CameraAdjust& cam = make();
  cam.Start();
  // Each stored value lies outside its range and lands on the nearest end: 12 becomes 10, 3
  // becomes 0, -5 becomes 0 and 0.5 becomes 1.
  EXPECT_FLOAT_EQ(cam.slider(Axis::Y).value, 10);
  EXPECT_FLOAT_EQ(cam.slider(Axis::Z).value, 0);
  EXPECT_FLOAT_EQ(cam.slider(Axis::RX).value, 0);
  EXPECT_FLOAT_EQ(cam.slider(Axis::W).value, 1);
  EXPECT_FLOAT_EQ(walls.localPosition.z, 1);
}

TEST_F(CameraAdjustTest, FineRangesAreHalfAUnitEachWayClippedToTheFullRange) {
  struct Case {
    Axis axis;
    float value, lo, hi;
  };
  // Y at 9.8 would span 9.3 to 10.3, and the full range cuts the top to 10. W at 1 sits on its
  // lower limit, so only the upper half is left.
  const Case cases[] = {
      {Axis::Y, 9.8f, 9.3f, 10}, {Axis::Y, 5, 4.5f, 5.5f},    {Axis::Z, -0.2f, -0.7f, 0},
      {Axis::RX, 0.1f, 0, 0.6f}, {Axis::W, 7.75f, 7.25f, 8}, {Axis::W, 1, 1, 1.5f},
  };
  for (const Case& c : cases) {
    const auto r = CameraAdjust::FineRange(c.axis, c.value);
    EXPECT_FLOAT_EQ(r.first, c.lo) << static_cast<int>(c.axis) << " at " << c.value;
    EXPECT_FLOAT_EQ(r.second, c.hi) << static_cast<int>(c.axis) << " at " << c.value;
  }
}

TEST_F(CameraAdjustTest, TheFineRangeStaysWhereTheModeStartedWhileTheSliderMoves) {
  CameraAdjust& cam = make();
  cam.Start();
  cam.OnValueChanged(Axis::Y, 9.8f);
  cam.OnFineChanged(true);
  EXPECT_TRUE(TestData::Inst().Fine());
  // The first step gives 9.4, the second asks for 9.0 and is held at 9.3, and the rest stay there.
  // A range that followed the slider would let it walk down to 7.8.
  for (int i = 0; i < 5; ++i) cam.OnValueChanged(Axis::Y, cam.slider(Axis::Y).value - 0.4f);
  EXPECT_FLOAT_EQ(cam.slider(Axis::Y).range.first, 9.3f);
  EXPECT_FLOAT_EQ(cam.slider(Axis::Y).value, 9.3f) << "held at the narrow range's end";
  cam.OnFineChanged(false);
  EXPECT_EQ(cam.slider(Axis::Y).range, CameraAdjust::range_camY);
}

TEST_F(CameraAdjustTest, AStoredFineModeNarrowsAroundTheStoredValues) {
  TestData::Inst().data = TD{9.8f, -4, 10, 5, true};
  CameraAdjust& cam = make();
  cam.Start();
  EXPECT_TRUE(cam.fine());
  EXPECT_FLOAT_EQ(cam.slider(Axis::Y).range.first, 9.3f);
  EXPECT_FLOAT_EQ(cam.slider(Axis::Y).range.second, 10);
  EXPECT_FLOAT_EQ(cam.slider(Axis::RX).range.first, 9.5f);
}

TEST_F(CameraAdjustTest, ResetRestoresSavesAndAppliesTheDefaults) {
  TestData::Inst().data = TD{9.8f, -4, 10, 2, true};
  CameraAdjust& cam = make();
  cam.Start();
  cam.OnClickReset();
  EXPECT_FALSE(cam.fine());
  EXPECT_NEAR(camera.localPosition.y, 2.2537f, 1e-5);
  EXPECT_NEAR(camera.LocalEuler().x, 7.4386f, 1e-3);
  EXPECT_FLOAT_EQ(walls.localPosition.z, 5);
  EXPECT_EQ(cam.slider(Axis::Y).range, CameraAdjust::range_camY);
  TestData::destroy();
  EXPECT_EQ(TestData::Inst().data, TD{});
}

TEST_F(CameraAdjustTest, AWallMoveWaitsWhileABlockIsOnItsWay) {
  CameraAdjust& cam = make(&game);
  cam.Start();
  // Set only after Start(), so the stored depth of 5 is already on the wall when moves become
  // forbidden.
  game.canMoveWall = false;
  cam.OnValueChanged(Axis::W, 6);
  cam.OnValueChanged(Axis::Y, 4);
  EXPECT_FLOAT_EQ(walls.localPosition.z, 5) << "the stored depth was applied at start, the new one waits";
  EXPECT_FLOAT_EQ(camera.localPosition.y, 4) << "the camera moves at once";
  EXPECT_TRUE(cam.WallMoveHeld());
  // The record takes the new depth at once; only the node waits, until an Update() finds that the
  // game allows the move.
  EXPECT_FLOAT_EQ(TestData::Inst().WallsZ(), 6);
  cam.Update();
  EXPECT_FLOAT_EQ(walls.localPosition.z, 5);
  game.canMoveWall = true;
  cam.Update();
  EXPECT_FLOAT_EQ(walls.localPosition.z, 6);
  EXPECT_FALSE(cam.WallMoveHeld());
}

TEST_F(CameraAdjustTest, CloseSendsAdjustUp) {
  CameraAdjust& cam = make();
  cam.OnClickClose();
  EXPECT_EQ(sent, std::vector<TestID>{TestID::Adjust});
}

}  // namespace
