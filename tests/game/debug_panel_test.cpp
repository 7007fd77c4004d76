// The developer panel on the real screens: the pause it takes and gives back, a finger
// held while it opens, its coin and prop rows, and builds without debug features.
#include "game_fixture.h"
#include "game/gallery_screen.h"
#include "panel/test_ui.h"

namespace {

class DebugPanelTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ::Test::UseDebugFlag([] { return true; });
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
  EXPECT_EQ(c().Coin(), before.coin + 500);
  EXPECT_EQ(c().propCnt(PropType::HORIZONTAL), before.horiCnt + 5);
  const PlayerData after = RecordOnDisk();
  EXPECT_EQ(after.coin, before.coin + 500);
  EXPECT_EQ(after.horiCnt, before.horiCnt + 5);
}

TEST_F(DebugPanelTest, ResetBuildsTheNextGameOnEmptyStores) {
  PlayerData data;
  data.coin = PlayerData{}.coin + 700;
  SaveRecord(data);
  Load();
  F1();
  panel().Row(TestID::Reset)->onClick();
  Frame();
  screen = dynamic_cast<GameScreen*>(world->screens.Current());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(c().Coin(), PlayerData{}.coin);
  EXPECT_EQ(c().PauseCnt(), 0);
  EXPECT_FALSE(panel().PanelVisible());
  EXPECT_EQ(RecordOnDisk().coin, PlayerData{}.coin);
}

TEST_F(DebugPanelTest, TheGalleryHasAPanelWithoutAGame) {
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

TEST_F(DebugPanelTest, WithoutDebugFeaturesNoScreenHasAPanelAndF1DoesNothing) {
  ::Test::destroy();
  ::Test::UseDebugFlag([] { return false; });
  Load();
  EXPECT_EQ(screen->DebugPanel(), nullptr);
  EXPECT_EQ(screen->UI().Root().Find("debug"), nullptr);
  F1();
  EXPECT_EQ(c().PauseCnt(), 0);
  EXPECT_FLOAT_EQ(world->clock.TimeScale(), 1);
}

}  // namespace
