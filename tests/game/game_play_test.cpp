// Whole games on the real Game screen: what must hold after every shot, pauses in the
// middle of a replay, the end and the revive, and the faults play must survive.
#include <algorithm>
#include <functional>

#include "game/game_fixture.h"
#include "rules/xm_grid.h"
#include "ads/ads_default.h"

namespace {

int CountCoins(const std::vector<int>& grid) {
  return static_cast<int>(std::count(grid.begin(), grid.end(), Def::BLOCK_TYPE_COIN));
}

// Coins that entered the wall from the entry row with the refills (the rest only rise).
int FilledCoins(const XMGet& get) {
  int n = 0;
  for (const XMMergeFill& stage : get.WallList()) {
    for (const XMMark& m : stage.FillList()) n += m.type == Def::BLOCK_TYPE_COIN && m.from < 0;
  }
  return n;
}

// The saved game, read back from the file, is the game on screen; and it resumes as the
// same wall, real-brick generation included.
::testing::AssertionResult DiskEqualsModel(GameController& c) {
  const PlayerData disk = RecordOnDisk();
  const MGame& g = disk.gameData;
  const XMGrid& grid = c.wall().Grid();
  if (g.grids != grid.gridType) return ::testing::AssertionFailure() << "saved grid differs";
  if (g.fireNums != c.FireQueue()) return ::testing::AssertionFailure() << "saved queue differs";
  if (g.end != (c.gameState() == GameState::END)) return ::testing::AssertionFailure() << "end flag " << g.end;
  if (g.score != c.gameData().score) return ::testing::AssertionFailure() << "score " << g.score;
  if (disk.scoreBest < g.score) return ::testing::AssertionFailure() << "best below score";
  XMGrid resumed(9, 6, 0, 5);
  resumed.generate(g.grids, g.mt);
  if (resumed.genRealBrickState != grid.genRealBrickState || resumed.RealBrickCnt() != grid.RealBrickCnt())
    return ::testing::AssertionFailure() << "real bricks resume differently (mt " << g.mt << ")";
  return ::testing::AssertionSuccess();
}

// Aimable cells in a fixed but scattered order.
int CellOf(int shot) { return (shot * 17 + 5) % 48; }

TEST_F(GameTest, AfterEveryShotViewFileCreditsAndCounterAgreeAndPlayGoesOn) {
  for (unsigned s : {7u, 11u, 23u}) {
    SCOPED_TRACE(s);
    seed = s;
    TearDown();
    SetUp();
    Load();
    for (int shot = 0; shot < 25; ++shot) {
      SCOPED_TRACE(shot);
      const int coinsBefore = DataMgr::Inst().Coin();
      const int claimedBefore = claimedCoins;
      const int gridCoins = CountCoins(wall().Grid().gridType);
      const std::vector<int> queueBefore = c().FireQueue();
      Shoot(CellOf(shot + static_cast<int>(s)));
      ASSERT_EQ(c().fireState(), FireState::FIRE);
      // The queue moves one place on: next and spare become current and next.
      const std::vector<int> queueAfter = c().FireQueue();
      EXPECT_EQ(std::vector<int>(queueAfter.begin(), queueAfter.begin() + 2),
                std::vector<int>(queueBefore.begin() + 1, queueBefore.begin() + 3));
      const double t = RunUntilSettled();
      ASSERT_GE(t, 0) << "not ready within 30 s of game time";
      EXPECT_TRUE(ViewEqualsModel(wall()));
      EXPECT_TRUE(DiskEqualsModel(c()));
      ASSERT_NE(wall().LastGet(), nullptr);
      const int removed = gridCoins + FilledCoins(*wall().LastGet()) - CountCoins(wall().Grid().gridType);
      EXPECT_EQ(DataMgr::Inst().Coin() - coinsBefore, removed + claimedCoins - claimedBefore);
      EXPECT_EQ(RecordOnDisk().coin, DataMgr::Inst().Coin()) << "credited coins are saved with the landing";
      EXPECT_EQ(screen->Hud().labelScore().ToValue(), RecordOnDisk().gameData.score);
      if (c().gameState() == GameState::NOR) {
        EXPECT_EQ(c().PauseCnt(), 0) << "no dialog is open, no pause is left";
        EXPECT_EQ(world->clock.TimeScale(), 1);
      }
      EXPECT_FALSE(c().economy().Dirty()) << "nothing credited is left unsaved";
      if (c().gameState() == GameState::END) break;
    }
    EXPECT_TRUE(std::none_of(errors.begin(), errors.end(),
                             [](const std::string& e) { return e.find("not shown by the replay") != std::string::npos; }))
        << "the replay paused for the dialog elsewhere than the record earned its rewards";
  }
}

// A game paused for five seconds in the middle of a replay ends as one never paused.
TEST_F(GameTest, APauseInTheMiddleOfAReplayChangesNothingButTheClock) {
  struct Outcome {
    std::vector<int> grid, queue;
    std::int64_t score;
    double gameSeconds;
  };
  auto play = [&](bool pause) {
    TearDown();
    SetUp();
    Load();
    Shoot(CellOf(3));
    double t = 0;
    for (int i = 0; i < 20; ++i, t += kStep) Frame();
    if (pause) {
      c().PauseGame();
      const std::vector<int> frozen = wall().Grid().gridType;
      const int merged = wall().Replaying();
      Run(5);
      EXPECT_EQ(wall().Replaying(), merged) << "the replay stood still";
      EXPECT_EQ(c().fireState(), FireState::FIRE);
      c().ResumeGame();
      EXPECT_EQ(wall().Grid().gridType, frozen);
    }
    const double rest = RunUntilSettled();
    EXPECT_GE(rest, 0);
    return Outcome{wall().Grid().gridType, c().FireQueue(), c().Score(), t + rest};
  };
  const Outcome plain = play(false);
  const Outcome paused = play(true);
  EXPECT_EQ(paused.grid, plain.grid);
  EXPECT_EQ(paused.queue, plain.queue);
  EXPECT_EQ(paused.score, plain.score);
  EXPECT_NEAR(paused.gameSeconds, plain.gameSeconds, 2 * kStep);
}

// Column 0 holds eight blocks that never merge: the next rise reaches the top row.
MGame OneRiseFromTheLine() {
  std::vector<int> grid(54, -1);
  for (int row = 0; row < 8; ++row) grid[static_cast<std::size_t>(row * 6)] = row % 2 ? 1 : 0;
  grid[1] = 10003;  // a brick to bounce a numbered block off
  return GameWith(grid, {2, 3, 4});
}

TEST_F(GameTest, TheEndDialogRevivesForTwoHundredCoinsAndRefusesAHundredAndFifty) {
  PlayerData data;
  data.coin = 250;
  data.gameData = OneRiseFromTheLine();
  SaveRecord(data);
  Load();
  Shoot(1);
  ASSERT_GE(RunUntilSettled(), 0);
  ASSERT_EQ(c().gameState(), GameState::END);
  const std::vector<int> row0(wall().Grid().gridType.begin(), wall().Grid().gridType.begin() + 6);
  Run(1);  // the end dialog comes in
  ASSERT_TRUE(screen->Hud().gameEnd().IsOpen());
  EXPECT_EQ(c().PauseCnt(), 1);
  EXPECT_TRUE(RecordOnDisk().gameData.end);

  // The button was enabled for 250 coins; 100 of them go before the click.
  DataMgr::Inst().AddCoin(-100, true);
  EXPECT_TRUE(Click("GameUI/GameEnd/revive_coin"));
  EXPECT_EQ(DataMgr::Inst().Coin(), 150) << "refused when short";
  EXPECT_TRUE(screen->Hud().gameEnd().IsOpen());
  EXPECT_EQ(c().gameState(), GameState::END);

  DataMgr::Inst().AddCoin(100, true);
  screen->Hud().gameEnd().OnUpdateBtnState();
  ASSERT_TRUE(Click("GameUI/GameEnd/revive_coin"));
  EXPECT_EQ(DataMgr::Inst().Coin(), 50);
  const double t = RunUntilSettled(5);
  ASSERT_GE(t, 0) << "ready within 5 s of the revive";
  EXPECT_EQ(c().gameState(), GameState::NOR);
  EXPECT_EQ(c().PauseCnt(), 0);
  const std::vector<int>& grid = wall().Grid().gridType;
  EXPECT_TRUE(std::all_of(grid.begin() + 6, grid.end(), [](int v) { return v == -1; })) << "rows 1 to 8 empty";
  const PlayerData disk = RecordOnDisk();
  EXPECT_FALSE(disk.gameData.end);
  EXPECT_EQ(disk.gameData.revive, 1);
  EXPECT_EQ(disk.coin, 50);
  EXPECT_EQ(disk.gameData.grids, grid);
  EXPECT_EQ(screen->Hud().labelScore().ToValue(), disk.gameData.score) << "the revive's score is shown";
  EXPECT_EQ(std::vector<int>(grid.begin(), grid.begin() + 6), row0) << "row 0 stays";
  EXPECT_TRUE(ViewEqualsModel(wall()));
}

// One game revived twice: by coins, then, played on to the line again, by a video from
// the provider of a build without an advertising network. Each revive empties rows 1 to
// 8 and is counted in the record; the video costs no coins.
TEST_F(GameTest, OneGameRevivesByCoinsThenByVideo) {
  PlayerData data;
  data.coin = 250;
  data.gameData = OneRiseFromTheLine();
  SaveRecord(data);
  Load();
  Shoot(1);
  ASSERT_GE(RunUntilSettled(), 0);
  ASSERT_EQ(c().gameState(), GameState::END);
  Run(1);  // the end dialog comes in
  ASSERT_TRUE(Click("GameUI/GameEnd/revive_coin"));
  ASSERT_GE(RunUntilSettled(5), 0);
  ASSERT_EQ(c().gameState(), GameState::NOR);
  EXPECT_EQ(RecordOnDisk().gameData.revive, 1);
  EXPECT_EQ(DataMgr::Inst().Coin(), 50 + claimedCoins);

  // On to the line again: a bounded number of shots, each settled or failed.
  for (int shot = 0; shot < 300 && c().gameState() != GameState::END; ++shot) {
    SCOPED_TRACE(shot);
    Shoot(CellOf(shot));
    ASSERT_GE(RunUntilSettled(), 0);
  }
  ASSERT_EQ(c().gameState(), GameState::END) << "the wall never reached the line again";
  const int coins = DataMgr::Inst().Coin();
  Run(1);
  ASSERT_TRUE(screen->Hud().gameEnd().IsOpen());
  ASSERT_TRUE(Click("GameUI/GameEnd/revive_ads"));
  Run(0.5f);
  ads->Earn();
  ads->Close(true);
  Run(1);
  ASSERT_GE(RunUntilSettled(5), 0) << "ready within 5 s of the video's close";
  EXPECT_EQ(c().gameState(), GameState::NOR);
  EXPECT_EQ(c().PauseCnt(), 0);
  EXPECT_FALSE(screen->Hud().gameEnd().IsOpen());
  EXPECT_EQ(DataMgr::Inst().Coin(), coins);
  const std::vector<int>& grid = wall().Grid().gridType;
  EXPECT_TRUE(std::all_of(grid.begin() + 6, grid.end(), [](int v) { return v == -1; })) << "rows 1 to 8 empty";
  const PlayerData disk = RecordOnDisk();
  EXPECT_FALSE(disk.gameData.end);
  EXPECT_EQ(disk.gameData.revive, 2);
  EXPECT_EQ(disk.coin, coins);
  EXPECT_EQ(disk.gameData.grids, grid);
  EXPECT_TRUE(ViewEqualsModel(wall()));
}

// Without an advert network a video would be a reward for nothing: the end dialog offers
// the coin revive alone, in the middle, and a game over keeps its stakes.
TEST_F(GameTest, WithoutAnAdvertNetworkTheEndDialogOffersOnlyTheCoinRevive) {
  AdsHelper::instance().UseAds(std::make_unique<AdsDefault>());
  ads = nullptr;
  PlayerData data;
  data.coin = 250;
  data.gameData = OneRiseFromTheLine();
  SaveRecord(data);
  Load();
  Shoot(1);
  ASSERT_GE(RunUntilSettled(), 0);
  Run(1);
  ASSERT_TRUE(screen->Hud().gameEnd().IsOpen());
  eng::Widget* video = screen->UI().Root().Find("GameUI/GameEnd/revive_ads");
  eng::Widget* coin = screen->UI().Root().Find("GameUI/GameEnd/revive_coin");
  ASSERT_TRUE(video && coin);
  EXPECT_FALSE(video->ActiveInHierarchy());
  EXPECT_FALSE(Click("GameUI/GameEnd/revive_ads"));
  EXPECT_NEAR(screen->UI().ScreenRect(*coin).Center().x, kScreen.x / 2, 1) << "alone, in the middle";
  ASSERT_TRUE(Click("GameUI/GameEnd/revive_coin"));
  ASSERT_GE(RunUntilSettled(5), 0);
  EXPECT_EQ(DataMgr::Inst().Coin(), 50 + claimedCoins);
}

// A finger held while the shot ends the game is cancelled by the end dialog: lifting it
// there fires nothing and presses nothing, and after the revive only a new touch aims.
TEST_F(GameTest, AFingerHeldWhenTheEndDialogOpensIsCancelledAndLaunchesNothing) {
  PlayerData data;
  data.coin = 250;
  data.gameData = OneRiseFromTheLine();
  SaveRecord(data);
  Load();
  Shoot(1);
  Down();  // held through the flight, the replay and the dialog's entrance
  ASSERT_GE(RunUntilSettled(), 0);
  Run(1);
  ASSERT_TRUE(screen->Hud().gameEnd().IsOpen());
  EXPECT_FALSE(c().IsTouchDown());
  EXPECT_FALSE(c().IsTargeting());
  Up();
  EXPECT_TRUE(screen->Hud().gameEnd().IsOpen());
  EXPECT_EQ(c().gameState(), GameState::END);

  ASSERT_TRUE(Click("GameUI/GameEnd/revive_coin"));
  ASSERT_GE(RunUntilSettled(5), 0);
  EXPECT_FALSE(c().IsTargeting()) << "the cancelled finger does not come back as an aim";
  const std::vector<int> queue = c().FireQueue();
  Shoot(13);
  EXPECT_EQ(c().fireState(), FireState::FIRE) << "a new touch fires";
  EXPECT_NE(c().FireQueue(), queue);
}

// A touch the platform takes away (focus lost) ends its aim without a shot.
TEST_F(GameTest, AFingerTakenAwayMidAimLaunchesNothing) {
  Load();
  Down();
  ASSERT_TRUE(c().IsTargeting());
  world->touch.CancelAll();
  Frame();
  EXPECT_FALSE(c().IsTargeting());
  EXPECT_FALSE(c().aiming().Visible());
  Up();
  EXPECT_EQ(c().fireState(), FireState::READY);
}

// An entrance that never reports its end (its animation stopped half-way) is found by
// the watchdog on the real-time clock: logged, and play starts.
TEST_F(GameTest, AnEntranceThatNeverEndsIsLoggedAndPlayStarts) {
  Load(false);
  eng::Widget* hud = screen->UI().Root().Find("GameUI");
  ASSERT_TRUE(hud && hud->GetAnimator());
  Frame();
  hud->GetAnimator()->Stop();
  Run(GameController::kEntranceLimit - 0.5f);
  EXPECT_EQ(c().gameState(), GameState::PREPARE) << "waits until the limit";
  Run(1);
  EXPECT_EQ(c().gameState(), GameState::NOR);
  EXPECT_EQ(c().fireState(), FireState::READY);
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("GameController.Recover") != std::string::npos; }));
  Shoot(13);
  EXPECT_EQ(c().fireState(), FireState::FIRE);
  EXPECT_GE(RunUntilSettled(), 0);
}

// A 5 fired at a 5 makes a 128 beside a 128: the chain's 256 earns a reward.
MGame OneShotFromAReward() {
  std::vector<int> grid(54, -1);
  for (int i = 0; i < 24; ++i) grid[static_cast<std::size_t>(i)] = (i / 6 + i % 6) % 2;
  grid[20] = 5;
  grid[19] = 6;
  return GameWith(grid, {5, 2, 3});
}

// The reward dialog waits on the player for as long as it takes: the watchdog leaves it
// alone, and the claim finishes the replay as usual.
TEST_F(GameTest, AnOpenRewardDialogIsNeverTakenForAStall) {
  PlayerData data;
  data.gameData = OneShotFromAReward();
  SaveRecord(data);
  Load();
  Shoot(20);
  for (int i = 0; i < 600 && !screen->Hud().gotDiag().IsOpen(); ++i) Frame();
  ASSERT_TRUE(screen->Hud().gotDiag().IsOpen());
  Run(3 * GameController::kSettleLimit);
  EXPECT_TRUE(screen->Hud().gotDiag().IsOpen());
  EXPECT_TRUE(wall().Replaying());
  EXPECT_TRUE(std::none_of(errors.begin(), errors.end(),
                           [](const std::string& e) { return e.find("GameController.Recover") != std::string::npos; }));
  ASSERT_GE(RunUntilSettled(), 0);
  EXPECT_EQ(claims, 1);
  EXPECT_TRUE(ViewEqualsModel(wall()));
  EXPECT_TRUE(DiskEqualsModel(c()));
}

// A finger held through a shot whose replay opens the reward dialog is cancelled there:
// when the replay ends it does not aim, and its lift fires nothing.
TEST_F(GameTest, AFingerHeldWhenTheRewardDialogOpensIsCancelled) {
  PlayerData data;
  data.gameData = OneShotFromAReward();
  SaveRecord(data);
  Load();
  Shoot(20);
  Down();
  EXPECT_TRUE(c().IsTouchDown());
  for (int i = 0; i < 600 && !screen->Hud().gotDiag().IsOpen(); ++i) Frame();
  ASSERT_TRUE(screen->Hud().gotDiag().IsOpen());
  EXPECT_FALSE(c().IsTouchDown());
  ASSERT_GE(RunUntilSettled(), 0);
  EXPECT_EQ(claims, 1);
  EXPECT_FALSE(c().IsTargeting());
  Up();
  EXPECT_EQ(c().fireState(), FireState::READY);
  Shoot(13);
  EXPECT_EQ(c().fireState(), FireState::FIRE) << "a new touch fires";
}

// Whatever the session still waits on when the watchdog gives up (a flight, a replay, a
// preparation, a revive's clear), recovery leaves a playable game whose view and file
// are the model, and the next shot plays normally.
TEST_F(GameTest, RecoveryAtAnyPointLeavesViewFileAndModelEqualAndPlayGoesOn) {
  struct Case {
    const char* name;
    int frames;  // after the launch, before the watchdog gives up
    bool revive;
  };
  const std::vector<Case> cases{
      {"in flight", 2, false},
      {"preparing", 8, false},
      {"mid-replay", 40, false},
      {"revive clear", 2, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TearDown();
    SetUp();
    PlayerData data;
    data.coin = 250;
    data.gameData = k.revive ? OneRiseFromTheLine() : MGame{};
    if (k.revive) SaveRecord(data);
    Load();
    if (k.revive) {
      Shoot(1);
      ASSERT_GE(RunUntilSettled(), 0);
      Run(1);
      ASSERT_TRUE(Click("GameUI/GameEnd/revive_coin"));
    } else {
      Shoot(CellOf(3));
    }
    for (int i = 0; i < k.frames; ++i) Frame();
    ASSERT_FALSE(c().Settled());
    c().Recover();
    ASSERT_GE(RunUntilSettled(1), 0);
    EXPECT_EQ(c().gameState(), GameState::NOR);
    EXPECT_EQ(c().FireAnimCnt(), 0);
    EXPECT_FALSE(wall().Replaying());
    EXPECT_TRUE(ViewEqualsModel(wall()));
    EXPECT_TRUE(DiskEqualsModel(c()));
    Run(2);  // nothing of the dropped work comes back
    EXPECT_EQ(c().FireAnimCnt(), 0);
    EXPECT_TRUE(ViewEqualsModel(wall()));
    Shoot(CellOf(4));
    ASSERT_EQ(c().fireState(), FireState::FIRE);
    EXPECT_GE(RunUntilSettled(), 0) << "the next shot plays normally";
    EXPECT_TRUE(ViewEqualsModel(wall()));
    EXPECT_TRUE(DiskEqualsModel(c()));
  }
}

// A block that never touches the aim target lands where it is once its arc is over.
TEST_F(GameTest, AFlightThatNeverArrivesLandsAfterItsTimeAndASecondArrivalIsIgnored) {
  Load();
  screen->Target().node().collider.reset();
  Shoot(13);
  FireBlock* flying = c().Flying();
  ASSERT_NE(flying, nullptr);
  const float limit = c().aiming().launchData().timeToTarget + GameController::kFlightGrace;
  Run(limit - 0.05f);
  EXPECT_EQ(c().Flying(), flying);
  Run(0.1f);
  EXPECT_EQ(c().Flying(), nullptr);
  EXPECT_TRUE(wall().Replaying());
  const std::vector<int> queue = c().FireQueue();
  c().OnFireReach(*flying);  // a late contact of the same flight
  EXPECT_EQ(c().FireQueue(), queue);
  EXPECT_EQ(c().WaitingBlocks().size(), 2u);
  EXPECT_GE(RunUntilSettled(), 0);
  EXPECT_TRUE(ViewEqualsModel(wall()));
}

// A restart builds the new screen while the old one still lives: the new controller is
// the registered one, and the old one going leaves it so.
TEST_F(GameTest, ARestartRegistersTheNewControllerAndTheOldOneLeavesIt) {
  Load();
  GameController* first = &c();
  Shoot(13);
  ASSERT_GE(RunUntilSettled(), 0);
  ASSERT_FALSE(RecordOnDisk().gameData.grids.empty());
  screen->Hud().RestartGame();
  // The HUD's restart empties the running game through the session, saved at once.
  const MGame saved = RecordOnDisk().gameData;
  EXPECT_TRUE(saved.grids.empty());
  EXPECT_TRUE(saved.fireNums.empty());
  EXPECT_EQ(saved.score, 0);
  Load();
  EXPECT_NE(&c(), first);
  EXPECT_EQ(GameController::Inst(), &c());
  EXPECT_EQ(c().fireState(), FireState::READY);
  EXPECT_EQ(c().Score(), 0);
  EXPECT_EQ(world->clock.TimeScale(), 1);
}

// A store reset (the developer panel's) frees the record the game was editing; the game
// reaches the new one.
TEST_F(GameTest, AStoreResetDuringPlayLeavesTheGameOnTheNewRecord) {
  Load();
  Shoot(13);
  DataMgr::Clear();
  ASSERT_GE(RunUntilSettled(), 0);
  EXPECT_TRUE(DiskEqualsModel(c()));
}

}  // namespace
