// The HUD's score grows with the replay: the record holds a hit's whole score from the
// landing on, while the label counts it in merge by merge and number by number.
#include <algorithm>

#include "game/game_fixture.h"
#include "rules/xm_earned.h"
#include "wall/record_sums.h"

namespace {

// A wall whose fired two at cell 20 starts ten merges in a row, one a pass.
std::vector<int> ChainWall() {
  return {6, 4, 3, 2, 6, 4, 1, 2, 1, 0, 3, 1, 5, 2, 1, 2, 1, 6, 5, 3, 0, 6, 5, 6, 3, 4, 6, 0, 5, 0,
          -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
}

constexpr std::int64_t kScoreBefore = 1000;
constexpr std::int64_t kBestBefore = 1200;

class ScoreShownTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    PlayerData data;
    data.gameData = GameWith(ChainWall(), {0, 1, 2, 3});
    data.gameData.score = kScoreBefore;
    data.scoreBest = kBestBefore;
    SaveRecord(data);
    Load();
  }

  // Fires at cell 20 and runs until the block lands.
  void LandTheChain() {
    Shoot(20);
    for (int f = 0; f < 300 && !wall().Replaying(); ++f) Frame();
    ASSERT_TRUE(wall().Replaying());
  }

  // A kill: the game goes without another word, and the next start reads the disk.
  void KillAndStartAgain() {
    game::Teardown(*world);
    world.reset();
    DataMgr::destroy();
    AdsDataMgr::destroy();
    world = std::make_unique<eng::World>(nullptr, std::make_unique<SystemRandom>(seed));
    world->SetScreenSize(kScreen);
    Utils::UseScheduler(&world->scheduler);
    game::RegisterScreens(*world);
    Load();
  }

  TextTween& score() { return screen->Hud().labelScore(); }
  TextTween& best() { return screen->Hud().labelScoreBest(); }
};

TEST_F(ScoreShownTest, TheLabelCountsInTheRecordsAmountsInOrderWhileTheRecordHoldsTheTotalFromTheLanding) {
  LandTheChain();
  const XMGet& get = *wall().LastGet();
  const std::int64_t total = XMEarnHit(get, nullptr).score;
  ASSERT_GT(total, 0);
  EXPECT_EQ(RecordOnDisk().gameData.score, kScoreBefore + total) << "the file holds the whole hit at the landing";
  EXPECT_EQ(c().Score(), kScoreBefore + total);

  // The running sums of what the record scores, group by group as they come into sight.
  std::vector<std::int64_t> want;
  std::int64_t sum = kScoreBefore;
  for (const auto& group : ScoreGroupsOf(get)) {
    for (std::int64_t amount : group) sum += amount;
    want.push_back(sum);
  }
  ASSERT_GE(want.size(), 10u) << "a long chain";
  ASSERT_EQ(want.back(), kScoreBefore + total);

  // What the label counts to, frame by frame, until the block is ready again; and the
  // best follows the shown score once it passes the old best.
  std::vector<std::int64_t> seen;
  auto look = [&] {
    if (seen.empty() || seen.back() != score().ToValue()) seen.push_back(score().ToValue());
    EXPECT_EQ(best().ToValue(), std::max(kBestBefore, score().ToValue()));
  };
  look();
  for (int f = 0; f < 60 * 60; ++f) {
    if (c().fireState() == FireState::READY && !wall().Replaying()) break;
    if (screen->Hud().gotDiag().IsOpen()) claim();
    Frame();
    look();
  }
  ASSERT_FALSE(wall().Replaying());
  EXPECT_EQ(seen, want);
  Run(0.5f);
  EXPECT_EQ(score().Value(), kScoreBefore + total) << "the label ends on the record's score";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ScoreShownTest, AKillDuringTheReplayShowsTheWholeScoreAtTheNextStart) {
  LandTheChain();
  const std::int64_t total = XMEarnHit(*wall().LastGet(), nullptr).score;
  Run(1.0f);
  ASSERT_TRUE(wall().Replaying());
  ASSERT_LT(score().ToValue(), kScoreBefore + total) << "still counting in";
  KillAndStartAgain();
  EXPECT_EQ(score().Value(), kScoreBefore + total);
  EXPECT_EQ(best().Value(), kScoreBefore + total);
}

// Rows 0 to 7 filled with no two equal neighbours: one more rise reaches the line.
std::vector<int> WallAtTheLine() {
  std::vector<int> grid(54, -1);
  for (int i = 0; i < 48; ++i) grid[static_cast<std::size_t>(i)] = (i % 6 + 2 * (i / 6)) % 6;
  return grid;
}

// A revive empties rows 1 to 8 in the record at once; on screen they go once the end
// dialog is out of the way, and their score counts in as they go.
TEST_F(GameTest, TheRevivesRowsEmptyInSightAfterTheEndDialogAndTheirScoreCountsIn) {
  PlayerData data;
  data.coin = 300;
  data.gameData = GameWith(WallAtTheLine(), {4, 3, 2});
  SaveRecord(data);
  Load();
  Shoot(20);
  ASSERT_GE(RunUntilSettled(), 0);
  ASSERT_EQ(c().gameState(), GameState::END);
  Run(1);
  ASSERT_TRUE(screen->Hud().gameEnd().IsOpen());
  const std::int64_t before = RecordOnDisk().gameData.score;
  ASSERT_TRUE(Click("GameUI/GameEnd/revive_coin"));
  const std::int64_t after = RecordOnDisk().gameData.score;
  EXPECT_GT(after, before) << "the record holds the revive's score at once";
  const Block* top = wall().BlockAt(42);  // row 7
  ASSERT_NE(top, nullptr) << "the rows are still in sight";

  // While the dialog closes the rows stand whole and the score waits for them.
  while (screen->Hud().gameEnd().IsOpen()) {
    ASSERT_TRUE(top->node().ActiveSelf());
    EXPECT_NEAR(top->node().localScale.x, Block::originScale.x, 1e-4f);
    EXPECT_EQ(screen->Hud().labelScore().ToValue(), before);
    Frame();
  }
  // Then they shrink away in sight and their numbers count in.
  bool shrinking = false;
  for (int f = 0; f < 60 && !shrinking; ++f) {
    Frame();
    shrinking = top->node().ActiveSelf() && top->node().localScale.x < Block::originScale.x * 0.9f;
  }
  EXPECT_TRUE(shrinking);
  EXPECT_EQ(screen->Hud().labelScore().ToValue(), after);
  ASSERT_GE(RunUntilSettled(5), 0);
  EXPECT_TRUE(ViewEqualsModel(wall()));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
