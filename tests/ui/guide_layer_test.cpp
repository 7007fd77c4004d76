#include "ui/guide_layer.h"

#include <memory>

#include "engine/canvas.h"
#include "engine/node.h"
#include "play/aiming_target.h"
#include "play/game_layout.h"
#include "play/line_aiming.h"
#include "lang/lang_utils.h"
#include "ui/hud_fixture.h"
#include "wall/wall.h"

namespace {

// The HUD with the tutorial on a bare scene: the wall's frame, the aim marker, the
// launch place and the camera where the game screen puts them.
class GuideLayerTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    world.SetScreenSize({1080, 1920});
    eng::Node& cam = screen->Root().CreateChild("Main Camera");
    cam.localPosition = game_layout::kCameraPosition;
    cam.SetLocalEuler({game_layout::kCameraPitch, 0, 0});
    screen->camera.node = &cam;
    screen->camera.fovY = game_layout::kFovY;
    walls = &screen->Root().CreateChild("Walls");
    walls->localPosition = game_layout::kWallPosition;
    eng::Node& marker = walls->CreateChild("Aiming Target");
    marker.localPosition = game_layout::kAimTargetStart;
    target = std::make_unique<AimingTarget>(world, marker);
    eng::Node& firePoint = screen->Root().CreateChild("FirePoint1");
    firePoint.localPosition = game_layout::kFirePoints[0];
    demo = std::make_unique<LineAiming>(world, screen->Root().CreateChild("guide arc"), firePoint, *target);
    hud->AttachGuide(GuideScene{*demo, *walls, screen->camera, lesson});
  }
  void TearDown() override {
    hud.reset();
    demo.reset();
    target.reset();
    HudTest::TearDown();
  }
  GuideLayer& guide() { return *hud->Guide(); }

  eng::Node* walls = nullptr;
  std::unique_ptr<AimingTarget> target;
  std::unique_ptr<LineAiming> demo;
  RecordLesson lesson{[]() -> DataMgr& { return DataMgr::Inst(); }};
};

// Before the first step there is no cell pair: the hints aim at nothing, and the marker
// is not sent to the entry row below the wall.
TEST_F(GuideLayerTest, BeforeTheFirstStepNoCellIsAimedAndTheMarkerStays) {
  ASSERT_TRUE(hud->HasGuide());
  EXPECT_EQ(guide().StepIndex(), 0);
  EXPECT_EQ(guide().target1(), -1);
  EXPECT_EQ(guide().target2(), -1);
  const glm::vec3 before = target->node().localPosition;
  guide().OnFireReach();
  EXPECT_EQ(target->node().localPosition, before);
  EXPECT_FALSE(demo->Visible());
  guide().OnFire();
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GuideLayerTest, StepsShowTheirHintsCatchTouchesOffTheGameAreaAndEndSavedAndFaded) {
  hud->Enter();
  ASSERT_TRUE(guide().Root().ActiveSelf());
  EXPECT_EQ(guide().StepIndex(), 1);
  EXPECT_EQ(guide().Text().label->text, LangUtils::localizedText(LangID::guide_step_1));
  EXPECT_TRUE(demo->Visible());
  EXPECT_EQ(target->node().localPosition, Wall::Index2Position(8)) << "the marker waits on the first cell";
  const glm::vec2 middle = screen->UI().ScreenSize() / 2.f;
  const glm::vec2 bar{middle.x, 130};  // in the prop bar, whatever its entrance is doing
  EXPECT_TRUE(guide().CatchesTouch(middle)) << "nothing gets through while it fades in";
  run(GuideLayer::kFade + 0.05f);
  EXPECT_FALSE(guide().CatchesTouch(middle));
  EXPECT_TRUE(guide().CatchesTouch(bar));
  EXPECT_EQ(screen->UI().HitTest(middle), nullptr) << "the game area reaches the game";

  // In flight: the hints go, the bars stay covered.
  guide().OnFire();
  EXPECT_FALSE(guide().Mask().ActiveSelf());
  EXPECT_FALSE(guide().GuideNode().ActiveSelf());
  EXPECT_FALSE(demo->Visible());
  EXPECT_EQ(screen->UI().HitTest(bar), guide().Root().Find("bg"));
  guide().OnFireReach();
  EXPECT_TRUE(guide().Mask().ActiveSelf());
  EXPECT_TRUE(demo->Visible());

  const LangID texts[] = {LangID::guide_step_2, LangID::guide_step_3, LangID::guide_step_4};
  for (const LangID id : texts) {
    guide().Next();
    EXPECT_EQ(guide().Text().label->text, LangUtils::localizedText(id));
  }
  EXPECT_FALSE(DataMgr::Inst().Guided());
  guide().Next();
  EXPECT_TRUE(guide().GuideDone());
  EXPECT_TRUE(DataMgr::Inst().Guided());
  EXPECT_TRUE(fs::exists(DataMgr::pdFile())) << "saved at once";
  EXPECT_FALSE(hud->HasGuide());
  guide().OnFireReach();  // after the end: nothing comes back
  run(GuideLayer::kFade + 0.05f);
  EXPECT_FALSE(guide().Root().ActiveSelf());
  EXPECT_EQ(screen->UI().HitTest(middle), nullptr);
  hud->_UpdateBtnState(true);
  EXPECT_TRUE(clickable("GameUI/bottom/bomb")) << "the props come back";
}

}  // namespace
