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

}  // namespace
