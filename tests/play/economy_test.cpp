#include <gmock/gmock.h>

#include <string>

#include "play/economy_fixture.h"

namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// --- Coins ---------------------------------------------------------------------------

TEST_F(EconomyTest, NothingToAddTouchesNeitherHudNorFile) {
  hud.coinUpdates = 0;
  economy->OnAddCoin(0, true, true);
  EXPECT_EQ(economy->Coin(), 200);
  EXPECT_EQ(hud.coinUpdates, 0);
  EXPECT_FALSE(Saved());
  EXPECT_FALSE(economy->Dirty());
}

// A balance check alone would let the last two rows through, since 50 covers both 0 and -20, so
// the amount must also be above zero. The price may use up the balance: 200 from 200 leaves 0,
// while 199 is refused and stays 199.
TEST_F(EconomyTest, SpendsAreCheckedAndRefusedWhenShort) {
  struct Case {
    const char* name;
    std::int32_t held, spend;
    bool ok;
    std::int32_t left;
  } const cases[] = {
      {"exact price", 200, 200, true, 0},
      {"more than the price", 350, 200, true, 150},
      {"one short", 199, 200, false, 199},
      {"nothing held", 0, 1, false, 0},
      {"zero is not a spend", 50, 0, false, 50},
      {"a negative spend would credit", 50, -20, false, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetCoins(c.held);
    EXPECT_EQ(economy->TrySpendCoin(c.spend, true, true), c.ok);
    EXPECT_EQ(economy->Coin(), c.left);
    EXPECT_EQ(Kill().coin, c.left);
  }
}

TEST_F(EconomyTest, ANegativeCreditIsACheckedSpend) {
  SetCoins(150);
  economy->OnAddCoin(-200, true, true);  // would clamp to 0 if it were not checked
  EXPECT_EQ(economy->Coin(), 150);
  economy->OnAddCoin(-100, true, true);
  EXPECT_EQ(economy->Coin(), 50);
  EXPECT_EQ(hud.coin, 50);
  // The lowest int32 has no positive counterpart in its type, so turning this credit into a spend
  // by plain negation would overflow. The balance has to stay at 50.
  economy->OnAddCoin(std::numeric_limits<std::int32_t>::min(), true, true);
  EXPECT_EQ(Kill().coin, 50);
}

TEST_F(EconomyTest, CreditsClampAtTheRecordsTop) {
  SetCoins(COUNT_MAX - 10);
  economy->OnAddCoin(50, true, true);
  EXPECT_EQ(economy->Coin(), COUNT_MAX);
  EXPECT_EQ(hud.coin, COUNT_MAX);
}

// With both flags off a credit changes only the total in memory. OnAddCoinEffect() then brings the
// HUD from 10 to 13 without saving, which is why Dirty() still holds after it, and Flush() writes
// the 13.
TEST_F(EconomyTest, UnflushedCoinsReachTheFileAtTheNextFlush) {
  SetCoins(10);
  for (int i = 0; i < 3; ++i) economy->OnAddCoin(1, false, false);  // coin blocks during a replay
  EXPECT_EQ(hud.coin, 10) << "the counter waits for the trails";
  economy->OnAddCoinEffect();
  EXPECT_EQ(hud.coin, 13);
  EXPECT_TRUE(economy->Dirty());
  economy->Flush();  // the replay ended, or the app went to the background
  EXPECT_FALSE(economy->Dirty());
  EXPECT_EQ(Kill().coin, 13);
}

TEST_F(EconomyTest, GoingToTheBackgroundFlushesWhileTheEconomyLives) {
  eng::Event<> background;
  economy->FlushOn(background);
  economy->OnAddCoin(7, false, false);
  background.Raise();
  EXPECT_EQ(Kill().coin, 207);
  // Memory now holds 208 and the file 207. Destroying the economy must neither write the last coin
  // nor leave its handler on the event, which outlives it.
  economy->OnAddCoin(1, false, false);
  economy.reset();
  background.Raise();  // reaches no dead economy
  EXPECT_EQ(Kill().coin, 207);
}

TEST_F(EconomyTest, AKillBeforeTheFlushLosesTheUnflushedCoins) {
  // What the flush guards against: nothing else saves a replay's coins.
  SetCoins(10);
  economy->OnAddCoin(5, false, false);
  EXPECT_EQ(Kill().coin, 10);
}

TEST_F(EconomyTest, AFlushWithNothingPendingWritesNothing) {
  economy->Flush();
  EXPECT_FALSE(Saved());
  economy->OnAddCoin(5, true, true);
  const std::string before = ReadBytes(DataMgr::pdFile());
  // With the file gone, a needless write by the next Flush() would bring it back and show up in
  // Saved(). The bytes read just before prove that the credit itself did write.
  fs::remove(DataMgr::pdFile());
  economy->Flush();
  EXPECT_FALSE(Saved()) << "a flushed credit leaves nothing pending";
  EXPECT_FALSE(before.empty());
}

// An economy that kept hold of the record from before Clear() would add to the old 500. The
// expected sum is built on a default PlayerData, so it follows a change of the starting coins.
TEST_F(EconomyTest, TheStoreIsReachedAfreshAfterItsReset) {
  SetCoins(500);
  DataMgr::Clear();  // the debug reset drops and rebuilds the record
  economy->OnAddCoin(5, true, true);
  EXPECT_EQ(economy->Coin(), PlayerData{}.coin + 5);
  EXPECT_EQ(Kill().coin, PlayerData{}.coin + 5);
}

// --- Revive ----------------------------------------------------------------------------

TEST_F(EconomyTest, ARevivePaysTwoHundredAndSaves) {
  struct Case {
    std::int32_t held;
    bool ok;
    std::int32_t left;
  } const cases[] = {{200, true, 0}, {450, true, 250}, {150, false, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    SetCoins(c.held);
    EXPECT_EQ(economy->PayRevive(), c.ok);
    EXPECT_EQ(Kill().coin, c.left);
  }
}

// --- Score -----------------------------------------------------------------------------

TEST_F(EconomyTest, TheShownScoreFollowsTheStoredOneAndTheBestMovesOnlyWhenPassed) {
  DataMgr::Inst().data.scoreBest = 100;
  Reload();
  hud.bestUpdates = 0;
  struct Step {
    std::int64_t stored, best;
    bool bestFollows;
    int bestUpdates;
  } const steps[] = {{60, 100, true, 0}, {120, 120, true, 1}, {121, 121, true, 2},
                     // The lesson's shots leave the best where the record holds it.
                     {300, 100, false, 3}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.stored);
    DataMgr::Inst().GameData().score = s.stored;
    economy->SyncScore(s.bestFollows);
    EXPECT_EQ(economy->Score(), s.stored);
    EXPECT_EQ(hud.score, s.stored);
    EXPECT_EQ(economy->ScoreBest(), s.best);
    EXPECT_EQ(hud.bestUpdates, s.bestUpdates);
  }
}

TEST_F(EconomyTest, SyncBringsTheShownScoreToTheStoredOne) {
  DataMgr::Inst().AddScore(8096, true, false);
  economy->SyncScore();
  EXPECT_EQ(economy->Score(), 8096);
  EXPECT_EQ(economy->ScoreBest(), 8096);
  EXPECT_EQ(hud.score, 8096);
  EXPECT_EQ(hud.best, 8096);
}

// --- Props -----------------------------------------------------------------------------

TEST_F(EconomyTest, BuyingAPropForCoinsOrAVideo) {
  // A plain purchase takes 200 coins for one prop; with isDouble set it takes none and gives two,
  // even to a player holding 0.
  struct Case {
    const char* name;
    std::int32_t held;
    bool isDouble, ok;
    std::int32_t coinsLeft, stock;
  } const cases[] = {
      {"coins", 250, false, true, 50, 1},
      {"coins short", 199, false, false, 199, 0},
      {"video", 0, true, true, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataMgr::Inst().data.horiCnt = 0;
    SetCoins(c.held);
    EXPECT_EQ(economy->hasEnoughCoin(PropType::HORIZONTAL), c.held >= 200);
    EXPECT_EQ(economy->buyProp(PropType::HORIZONTAL, c.isDouble), c.ok);
    EXPECT_EQ(economy->propCnt(PropType::HORIZONTAL), c.stock);
    EXPECT_EQ(hud.hori, c.stock);
    const PlayerData disk = Kill();
    EXPECT_EQ(disk.coin, c.coinsLeft);
    EXPECT_EQ(disk.horiCnt, c.stock);
  }
}

TEST_F(EconomyTest, ADoubleTapNeverBuysBelowPrice) {
  SetCoins(300);
  EXPECT_TRUE(economy->buyProp(PropType::BOMB, false));
  EXPECT_FALSE(economy->buyProp(PropType::BOMB, false));
  EXPECT_EQ(economy->Coin(), 100);
  EXPECT_EQ(economy->propCnt(PropType::BOMB), 1);
  const PlayerData disk = Kill();
  EXPECT_EQ(disk.coin, 100);
  EXPECT_EQ(disk.bombCnt, 1);
}

TEST_F(EconomyTest, UsingAPropPutsItsBlockFirstAndSavesOnce) {
  DataMgr::Inst().data.vertCnt = 2;
  Reload();
  queue.pending = {2};
  EXPECT_TRUE(economy->useProp(PropType::VERTICAL));
  EXPECT_EQ(economy->propCnt(PropType::VERTICAL), 1);
  EXPECT_EQ(hud.vert, 1);
  // Three blocks are on show, so 10103 in front pushes the 4 back to the head of the pending ones,
  // before the 2. The file keeps both lists joined, the shown blocks first.
  EXPECT_THAT(queue.shown, ElementsAre(10103, 3, 1));
  EXPECT_THAT(queue.pending, ElementsAre(4, 2));
  EXPECT_EQ(queue.saves, 1);
  const PlayerData disk = Kill();
  EXPECT_EQ(disk.vertCnt, 1);
  EXPECT_THAT(disk.gameData.fireNums, ElementsAre(10103, 3, 1, 4, 2));
}

TEST_F(EconomyTest, UsingAPropOutOfStockChangesNothing) {
  EXPECT_FALSE(economy->useProp(PropType::BOMB));
  EXPECT_THAT(queue.shown, ElementsAre(3, 1, 4));
  EXPECT_FALSE(Saved());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("not enough"));
}

TEST_F(EconomyTest, UnknownPropsAndPropBlocksLogAndGrantNothing) {
  const auto bad = static_cast<PropType>(7);
  EXPECT_EQ(economy->propCnt(bad), 0);
  EXPECT_FALSE(economy->buyProp(bad, true));
  economy->addPropCnt(bad, 3, true);
  economy->addPropCnt(Def::BLOCK_TYPE_CLEAR, 1, true);  // not a prop block: no bomb instead
  economy->addPropCnt(Def::BLOCK_TYPE_COIN, 1, true);
  EXPECT_EQ(economy->propCnt(PropType::BOMB), 0);
  EXPECT_FALSE(Saved());
  // Five calls above got a value that is no prop, the plain read through propCnt() included, which
  // makes one error for each.
  EXPECT_EQ(errors.size(), 5u);
  economy->addPropCnt(Def::BLOCK_TYPE_VERTICAL, 2, true);
  EXPECT_EQ(Kill().vertCnt, 2);
}

// --- Rewards ---------------------------------------------------------------------------

TEST_F(EconomyTest, ClaimedRewardsOnceOrDoubled) {
  struct Case {
    const char* name;
    int type;
    bool isDouble;
    std::int32_t coinGain, bombStock;
    std::vector<int> shown, pending;
  } const cases[] = {
      {"coin", 10001, false, 50, 0, {3, 1, 4}, {}},
      {"coin doubled", 10001, true, 100, 0, {3, 1, 4}, {}},
      {"bomb", 10101, false, 0, 0, {10101, 3, 1}, {4}},
      {"bomb doubled: one more in stock", 10101, true, 0, 1, {10101, 3, 1}, {4}},
      {"clear", 10104, false, 0, 0, {10104, 3, 1}, {4}},
      {"brick doubled", 10003, true, 0, 0, {10003, 10003, 3}, {1, 4}},
      {"double doubled", 10106, true, 0, 0, {10106, 10106, 3}, {1, 4}},
      {"unknown", 99, true, 0, 0, {3, 1, 4}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataMgr::Inst().data.bombCnt = 0;
    DataMgr::Inst().GameData().fireNums.clear();
    SetCoins(0);
    queue = FakeQueue{};
    hud.got.clear();
    const OwedReward owed{true, 8, c.type};
    DataMgr::Inst().Owed() = {owed};
    economy->OfferOwed({owed});
    ASSERT_EQ(hud.got.size(), 1u);
    EXPECT_EQ(hud.got[0].gotType, GotDiagType::MERGE);
    EXPECT_THAT(hud.got[0].types, ElementsAre(c.type));
    hud.got[0].claim(c.isDouble);
    EXPECT_EQ(economy->Coin(), c.coinGain);
    EXPECT_EQ(economy->propCnt(PropType::BOMB), c.bombStock);
    EXPECT_EQ(queue.shown, c.shown);
    EXPECT_EQ(std::vector<int>(queue.pending.begin(), queue.pending.end()), c.pending);
    EXPECT_FALSE(economy->Dirty()) << "a claim is saved";
    const PlayerData disk = Kill();
    EXPECT_EQ(disk.coin, c.coinGain);
    EXPECT_EQ(disk.bombCnt, c.bombStock);
    EXPECT_TRUE(disk.owed.empty()) << "the claimed entry went in the same write";
  }
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors.back(), HasSubstr("blockType 99 not handled"));
}

// The landing hands over what the hit earned; score, best, coins and owed rewards reach
// the file in one write, with the grid the session put in the record before, while the
// HUD waits for the replay to count them in.
TEST_F(EconomyTest, AHitsEarningsAreSavedAtItsLandingWithTheSnapshotAndSurviveAKill) {
  struct Case {
    const char* name;
    bool bestFollows;
    std::int64_t best;
  } const cases[] = {{"a game's shot", true, 620}, {"a lesson's shot", false, 500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataMgr::Inst().data.scoreBest = 500;
    DataMgr::Inst().GameData().score = 100;
    SetCoins(200);
    hud.scoreUpdates = hud.bestUpdates = 0;
    XMEarned earned;
    earned.coins = 3;
    earned.score = 520;
    earned.rewards = {{true, Def::BLOCK_TYPE_QUESTION, 10101, 0}, {false, 10, 10105, 2}};
    DataMgr::Inst().GameData().grids.assign(54, 4);  // the session's snapshot of the new grid
    economy->CreditEarned(earned, c.bestFollows);
    EXPECT_EQ(economy->Coin(), 203);
    EXPECT_EQ(economy->Score(), 620);
    EXPECT_EQ(economy->ScoreBest(), c.best);
    EXPECT_EQ(hud.coin, 200) << "the counter moves when the trails arrive";
    EXPECT_EQ(hud.scoreUpdates, 0) << "the replay counts the score in";
    EXPECT_EQ(hud.bestUpdates, 0);
    EXPECT_FALSE(economy->Dirty());
    const PlayerData disk = Kill();
    EXPECT_EQ(disk.coin, 203);
    EXPECT_EQ(disk.gameData.score, 620);
    EXPECT_EQ(disk.scoreBest, c.best);
    EXPECT_EQ(disk.gameData.grids, std::vector<int>(54, 4));
    EXPECT_EQ(disk.owed, (std::vector<OwedReward>{{true, Def::BLOCK_TYPE_QUESTION, 10101}, {false, 10, 10105}}));
    DataMgr::Inst().Owed().clear();
    Reload();
  }
}

TEST_F(EconomyTest, TheBestFollowsTheLessonsScoreWhenItEnds) {
  DataMgr::Inst().data.scoreBest = 0;
  Reload();
  XMEarned earned;
  earned.score = 4800;
  economy->CreditEarned(earned, false);  // the lesson's last shot
  EXPECT_EQ(Kill().scoreBest, 0);
  economy->RaiseBest();
  EXPECT_EQ(economy->ScoreBest(), 4800);
  EXPECT_EQ(hud.best, 4800);
  EXPECT_EQ(Kill().scoreBest, 4800);
}

TEST_F(EconomyTest, OwedRewardsAreOfferedInOrderAndEachIsGrantedOnce) {
  const std::vector<OwedReward> owed{{true, Def::BLOCK_TYPE_QUESTION, 10001}, {false, 10, 10105}, {true, 9, 10101}};
  DataMgr::Inst().Owed() = owed;
  economy->OfferOwed(owed);
  ASSERT_EQ(hud.got.size(), 3u);
  EXPECT_EQ(hud.got[0].gotType, GotDiagType::QUESTION);
  EXPECT_EQ(hud.got[1].blockType, 10);
  EXPECT_THAT(hud.got[2].types, ElementsAre(10101));
  hud.got[0].claim(true);
  EXPECT_EQ(Kill().coin, 300);
  hud.got[1].claim(false);  // a notice: its entry goes, nothing comes
  EXPECT_EQ(Kill().owed, (std::vector<OwedReward>{owed[2]}));
  EXPECT_EQ(Kill().coin, 300);
  hud.got[0].claim(false);  // answered twice: the entry is gone, nothing more is granted
  EXPECT_EQ(Kill().coin, 300);
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors.back(), HasSubstr("is not owed"));
}

TEST_F(EconomyTest, AClaimAfterTheGameClosedReachesNothingAndTheRewardStaysOwed) {
  const OwedReward owed{true, 8, 10001};
  DataMgr::Inst().Owed() = {owed};
  economy->OfferOwed({owed});
  economy.reset();
  hud.got[0].claim(true);
  EXPECT_EQ(DataMgr::Inst().Coin(), 200);
  EXPECT_EQ(DataMgr::Inst().Owed(), (std::vector<OwedReward>{owed}));
}

// The start offers the live owed list itself; headless, each claim erases from that list
// while the offer still walks it. Every entry is granted once, each as itself.
TEST_F(EconomyTest, WithoutAHudTheLiveOwedListIsGrantedWholeInOrder) {
  economy->SetGameUI(nullptr);
  SetCoins(0);
  DataMgr::Inst().Owed() = {{true, Def::BLOCK_TYPE_QUESTION, 10001},
                            {true, 7, 10003},
                            {false, 10, 10105},
                            {true, 9, 10101},
                            {true, Def::BLOCK_TYPE_QUESTION, 10001}};
  economy->OfferOwed(DataMgr::Inst().Owed());
  EXPECT_TRUE(DataMgr::Inst().Owed().empty());
  EXPECT_EQ(economy->Coin(), 100) << "both coin rewards";
  EXPECT_THAT(queue.shown, ElementsAre(10101, 10003, 3)) << "the brick, then the bomb in front of it";
  EXPECT_THAT(queue.pending, ElementsAre(1, 4));
  const PlayerData disk = Kill();
  EXPECT_TRUE(disk.owed.empty());
  EXPECT_EQ(disk.coin, 100);
  EXPECT_THAT(disk.gameData.fireNums, ElementsAre(10101, 10003, 3, 1, 4));
  EXPECT_THAT(errors, Each(HasSubstr("has no HUD, the reward is granted at once")));
  EXPECT_EQ(errors.size(), 5u);
}

TEST_F(EconomyTest, WithoutAHudAnOwedRewardIsGrantedAtOnce) {
  economy->SetGameUI(nullptr);
  const OwedReward owed{true, 8, 10001};
  DataMgr::Inst().Owed() = {owed};
  economy->OfferOwed({owed});
  bool shown = false;
  economy->ShowGotDiag([&] { shown = true; });
  EXPECT_TRUE(shown);
  const PlayerData disk = Kill();
  EXPECT_EQ(disk.coin, 250);
  EXPECT_TRUE(disk.owed.empty());
}

}  // namespace
