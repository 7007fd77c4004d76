// What a hit earns is on disk from its landing: a game killed during the replay or
// while the reward dialog waits keeps its coins, and offers the rewards again at the
// next start, before play goes on.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "game_fixture.h"

namespace {

class OwedTest : public GameTest {
 protected:
  std::string FileBytes() const {
    std::ifstream in(DataMgr::pdFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The game is killed: nothing more is written, and the next start reads what the file
  // held at that moment.
  void KillAndStart() {
    const std::string bytes = FileBytes();
    game::Teardown(*world);
    DataMgr::destroy();
    std::ofstream(DataMgr::pdFile(), std::ios::binary | std::ios::trunc) << bytes;
    game::RegisterScreens(*world);
    Load();
  }
  // Runs frames until the block has landed and its replay runs.
  void RunUntilLanded() {
    for (int i = 0; i < 300 && !(c().Flying() == nullptr && wall().Replaying()); ++i) Frame();
    ASSERT_TRUE(wall().Replaying());
  }
};

TEST_F(OwedTest, ARewardWaitingInTheDialogIsOfferedAgainAfterAKill) {
  PlayerData record;
  record.gameData.grids.assign(54, -1);
  std::fill(record.gameData.grids.begin(), record.gameData.grids.begin() + 36, Def::BLOCK_TYPE_QUESTION);
  record.gameData.fireNums = {0, 1, 2, 3};
  SaveRecord(record);
  Load();
  Shoot(32);
  RunUntilLanded();
  const PlayerData landed = RecordOnDisk();
  ASSERT_EQ(landed.owed.size(), 1u) << "the question's reward is in the file at the landing";
  const OwedReward owed = landed.owed[0];
  EXPECT_EQ(owed.block, Def::BLOCK_TYPE_QUESTION);
  for (int i = 0; i < 120 && !screen->Hud().gotDiag().CurrentCmd(); ++i) Frame();
  const QuestCmd* shown = screen->Hud().gotDiag().CurrentCmd();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->RewardTypes(), std::vector<std::int32_t>{owed.type}) << "the dialog offers what the file owes";

  KillAndStart();
  EXPECT_NE(c().fireState(), FireState::READY) << "play waits for the owed reward";
  for (int i = 0; i < 120 && !screen->Hud().gotDiag().CurrentCmd(); ++i) Frame();
  ASSERT_NE(screen->Hud().gotDiag().CurrentCmd(), nullptr) << "the next start offers it again";
  EXPECT_EQ(screen->Hud().gotDiag().CurrentCmd()->RewardTypes(), std::vector<std::int32_t>{owed.type});
  const std::int32_t coins = RecordOnDisk().coin;
  ASSERT_GE(RunUntilSettled(), 0);
  EXPECT_EQ(claims, 1);
  const PlayerData after = RecordOnDisk();
  EXPECT_TRUE(after.owed.empty());
  const bool coinReward = owed.type == Def::BLOCK_TYPE_COIN;
  EXPECT_EQ(after.coin, coins + (coinReward ? Def::BLOCK_QUESTION_COIN_VALUE : 0));
  if (!coinReward) {
    EXPECT_EQ(c().FireQueue().front(), owed.type) << "the reward block is next to fire";
  }
  EXPECT_EQ(c().fireState(), FireState::READY);
}

TEST_F(OwedTest, CoinsOfALaterChainPhaseAreInTheFileAtTheLanding) {
  // The double makes a 2048 beside a 2048: the chain forms a 4096 that clears the wall,
  // coins and a question with it.
  PlayerData record;
  record.gameData.grids.assign(54, -1);
  const int row0[] = {10, 9, 10001, 10001, 2, 3};
  std::copy(std::begin(row0), std::end(row0), record.gameData.grids.begin());
  record.gameData.grids[6] = Def::BLOCK_TYPE_COIN;
  record.gameData.grids[7] = Def::BLOCK_TYPE_QUESTION;
  record.gameData.mt = 10;
  record.gameData.fireNums = {Def::BLOCK_TYPE_DOUBLE, 0, 1};
  record.coin = 100;
  SaveRecord(record);
  Load();
  Shoot(1);
  RunUntilLanded();
  const XMGet& get = *wall().LastGet();
  bool cleared = false;
  for (const XMMergeFill& st : get.wallList)
    for (const XMMerge& p : st.xMMerges) cleared |= !p.clearList.empty();
  ASSERT_TRUE(cleared) << "the chain cleared the wall";
  const PlayerData landed = RecordOnDisk();
  EXPECT_EQ(landed.coin, 103);
  ASSERT_EQ(landed.owed.size(), 1u);
  EXPECT_EQ(landed.owed[0].block, Def::BLOCK_TYPE_QUESTION);
  EXPECT_EQ(landed.gameData.grids, wall().Grid().gridType);
  EXPECT_EQ(screen->Hud().labelCoin().ToValue(), 100) << "the counter waits for the trails";

  KillAndStart();
  EXPECT_EQ(c().Coin(), 103);
  ASSERT_GE(RunUntilSettled(), 0);
  EXPECT_EQ(claims, 1) << "the question's reward came back";
  EXPECT_TRUE(RecordOnDisk().owed.empty());
}

}  // namespace
