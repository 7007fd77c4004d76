// The developer panel on the real screens: the pause it takes and gives back, a finger
// held while it opens, its coin and prop rows, and builds without debug features.
#include "game_fixture.h"
#include "game/gallery_screen.h"
#include "panel/test_data.h"
#include "panel/test_ui.h"
#include "platform/build_config.h"
#include "play/game_layout.h"

namespace {

class DebugPanelTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    if (!build_config::debugFeatures) GTEST_SKIP() << "only a build with debug features carries the panel";
    ::Test::UseDebugFlag([] { return true; });
    TestData::destroy();
    std::error_code ec;
    fs::remove_all(TestData::pdDir(), ec);
  }
  void TearDown() override {
    GameTest::TearDown();
    TestData::destroy();
  }
  TestUI& panel() {
    TestUI* p = screen->DebugPanel();
    EXPECT_NE(p, nullptr);
    return *p;
  }
  void F1() { world->OnKey.Raise("F1"); }
};

TEST_F(DebugPanelTest, OpenAndCloseLeaveTheControllersPauseAsItWas) {
  Load();
  ASSERT_EQ(c().PauseCnt(), 0);
  F1();
  EXPECT_TRUE(panel().PanelVisible());
  EXPECT_EQ(c().PauseCnt(), 1);
  EXPECT_FLOAT_EQ(world->clock.TimeScale(), 0);
  // Opened by key but closed by a click at the button's centre, so both routes must share one
  // pause: the count goes 0, 1, 0.
  ASSERT_TRUE(Click("debug"));
  EXPECT_FALSE(panel().PanelVisible());
  EXPECT_EQ(c().PauseCnt(), 0);
  EXPECT_FLOAT_EQ(world->clock.TimeScale(), 1);
}

TEST_F(DebugPanelTest, AnAimHeldWhileThePanelOpensNeverFires) {
  Load();
  const std::vector<int> queue = c().FireQueue();
  Down();
  ASSERT_TRUE(c().IsTargeting());
  F1();
  // The finger lifts while the panel is open. After it closes, a second of play gives a late shot
  // time to show, and the unchanged queue proves no block was spent.
  Up();
  F1();
  Run(1);
  EXPECT_EQ(c().fireState(), FireState::READY);
  EXPECT_EQ(c().FireQueue(), queue);
  EXPECT_EQ(c().PauseCnt(), 0);
}

TEST_F(DebugPanelTest, CoinAndPropRowsAddToTheSavedRecord) {
  Load();
  const PlayerData before = RecordOnDisk();
  panel().Row(TestID::AddCoin)->onClick();
  panel().Row(TestID::AddHori)->onClick();
  // One press of each row gives 500 coins and 5 props, checked in the running controller and again
  // in the file, so a change kept only in memory fails.
  EXPECT_EQ(c().Coin(), before.coin + 500);
  EXPECT_EQ(c().propCnt(PropType::HORIZONTAL), before.horiCnt + 5);
  const PlayerData after = RecordOnDisk();
  EXPECT_EQ(after.coin, before.coin + 500);
  EXPECT_EQ(after.horiCnt, before.horiCnt + 5);
}

TEST_F(DebugPanelTest, ResetBuildsTheNextGameOnEmptyStores) {
  PlayerData data;
  // Starts 700 above the default, so a reset that kept the old record could not pass for an empty
  // store.
  data.coin = PlayerData{}.coin + 700;
  SaveRecord(data);
  Load();
  F1();
  panel().Row(TestID::Reset)->onClick();
  Frame();
  // The fixture's pointer still names the screen from before the reset, and c() and panel() go
  // through it, so it must be fetched again.
  screen = dynamic_cast<GameScreen*>(world->screens.Current());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(c().Coin(), PlayerData{}.coin);
  EXPECT_EQ(c().PauseCnt(), 0);
  EXPECT_FALSE(panel().PanelVisible());
  EXPECT_EQ(RecordOnDisk().coin, PlayerData{}.coin);
}

TEST_F(DebugPanelTest, TheStoredCameraIsAppliedOnlyWhenTheCameraPanelOpens) {
  TD stored;
  stored.camY = 6;
  stored.wallsZ = 3;
  // The leading :: is needed because the fixture's own SaveRecord, which takes a PlayerData, hides
  // the global one. Writing before Load means the stored camera is already there when the game
  // starts.
  ASSERT_TRUE(::SaveRecord(TestData::pdFile(), ToJson(stored), "test"));
  Load();
  EXPECT_FLOAT_EQ(screen->CameraNode().localPosition.y, game_layout::kCameraPosition.y) << "a game start leaves it";
  auto* adjust = dynamic_cast<DTToggle*>(panel().Row(TestID::Adjust));
  adjust->toggle = true;
  adjust->onClick();
  EXPECT_FLOAT_EQ(screen->CameraNode().localPosition.y, 6);
  EXPECT_FLOAT_EQ(screen->Walls().localPosition.z, 3);
}

TEST_F(DebugPanelTest, AWallMovedWhileABlockFliesWaitsAndTheBlockStillLands) {
  SaveRecord([] {
    PlayerData data;
    data.guided = true;
    data.gameData = GameWith({0, 1, 0, 1, 0, 1}, {0, 2, 3});
    return data;
  }());
  Load();
  ::Test::testOn(TestID::Adjust);
  panel().OnClickItem(::Test::testItems().at(TestID::Adjust));
  CameraAdjust& cam = *panel().Camera();
  const float z = screen->Walls().localPosition.z;
  // Cell 8 is column 2, row 1, directly above the block in cell 2 of the only filled row.
  AimAt(8);
  Down();
  Up();
  ASSERT_NE(c().Flying(), nullptr);
  // Asked for in mid-flight: the wall must still be at z on the next frame and reach z - 1.5 only
  // after the block has settled.
  cam.OnValueChanged(CameraAdjust::Axis::W, z - 1.5f);
  Frame();
  EXPECT_FLOAT_EQ(screen->Walls().localPosition.z, z);
  ASSERT_GE(RunUntilSettled(), 0);
  EXPECT_EQ(c().Flying(), nullptr);
  EXPECT_NE(RecordOnDisk().gameData.grids, GameWith({0, 1, 0, 1, 0, 1}).grids) << "the shot landed";
  Frame();
  EXPECT_FLOAT_EQ(screen->Walls().localPosition.z, z - 1.5f);
}

TEST_F(DebugPanelTest, TheGalleryHasAPanelWithoutAGame) {
  // Load() is not used, so the fixture's screen stays null and panel() and c() cannot be called
  // here; the panel is reached through the gallery itself.
  world->screens.Load(GalleryScreen::kName);
  Frame();
  auto* gallery = dynamic_cast<GalleryScreen*>(world->screens.Current());
  ASSERT_NE(gallery, nullptr);
  ASSERT_NE(gallery->DebugPanel(), nullptr);
  F1();
  EXPECT_TRUE(gallery->DebugPanel()->PanelVisible());
  EXPECT_FALSE(gallery->DebugPanel()->HoldsPause());
  F1();
  EXPECT_FALSE(gallery->DebugPanel()->PanelVisible());
  EXPECT_FLOAT_EQ(world->clock.TimeScale(), 1);
}

// No screen has a panel while the host reports no debug build, and a build without
// debug features never has one, whatever the host says.
TEST_F(GameTest, WithoutDebugFeaturesNoScreenHasAPanelAndF1DoesNothing) {
  for (const bool hostDebug : {false, true}) {
    if (hostDebug && build_config::debugFeatures) continue;
    SCOPED_TRACE(hostDebug ? "the host says debug" : "the host says release");
    ::Test::destroy();
    ::Test::UseDebugFlag([hostDebug] { return hostDebug; });
    Load();
    EXPECT_EQ(screen->DebugPanel(), nullptr);
    EXPECT_EQ(screen->UI().Root().Find("debug"), nullptr);
    world->OnKey.Raise("F1");
    EXPECT_EQ(c().PauseCnt(), 0);
    EXPECT_FLOAT_EQ(world->clock.TimeScale(), 1);
  }
}

}  // namespace
