// The session controller on the real Game screen: restoring, the queue, touches and
// launches, the joins, the pause.
#include <algorithm>

#include "game/game_fixture.h"

namespace {

const std::vector<int> kLowWall = Rows({{0, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 0}});

TEST_F(GameTest, EntranceThenReadyWithTheButtonsOn) {
  Load(false);
  EXPECT_EQ(c().gameState(), GameState::PREPARE);
  EXPECT_EQ(c().fireState(), FireState::PREPARE);
  EXPECT_EQ(GameController::Inst(), &c());
  Run(0.6f);
  EXPECT_EQ(c().gameState(), GameState::NOR);
  EXPECT_EQ(c().fireState(), FireState::READY);
  EXPECT_TRUE(screen->Hud().buttons.front()->button->interactable);
  EXPECT_TRUE(ViewEqualsModel(wall()));
}

TEST_F(GameTest, ASavedEndedGameIsNotResumedButANewOneStartsUnsaved) {
  PlayerData data;
  data.scoreBest = 900;
  data.gameData = GameWith(kLowWall, {10101, 3});
  data.gameData.score = 800;
  data.gameData.end = true;
  SaveRecord(data);
  DataMgr::destroy();
  Load();
  EXPECT_EQ(c().Score(), 0);
  EXPECT_EQ(c().ScoreBest(), 900);
  EXPECT_TRUE(c().PendingTypes().empty());
  EXPECT_NE(c().FireQueue().front(), 10101);
  const std::vector<int> grid = wall().Grid().gridType;
  EXPECT_NE(grid, kLowWall);
  EXPECT_TRUE(std::all_of(grid.begin() + 6, grid.end(), [](int t) { return t == -1; })) << "a new wall: one row";
  // Cleared in memory only: the file still holds the ended game until the first shot.
  EXPECT_TRUE(RecordOnDisk().gameData.end);
}

// A saved queue resumes exactly; entries a queue cannot hold are dropped and logged.
TEST_F(GameTest, ASavedQueueRestoresInOrderWithoutWhatCannotBeFired) {
  struct Case {
    std::vector<int> saved;
    std::vector<int> queue;  // current, next, spare, pending
    bool logged;
  };
  const Case cases[] = {
      {{3, 1, 4, 10101, 2}, {3, 1, 4, 10101, 2}, false},
      {{99, 3, -1, 1, 10105, 4, 10001, 10106}, {3, 1, 4, 10106}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.saved.size());
    PlayerData data;
    data.gameData = GameWith(kLowWall, k.saved);
    SaveRecord(data);
    DataMgr::destroy();
    errors.clear();
    Load();
    EXPECT_EQ(c().FireQueue(), k.queue);
    EXPECT_EQ(c().CurrentBlock().Type(), k.queue[0]);
    EXPECT_EQ(c().WaitingBlocks().front()->Type(), k.queue[1]);
    EXPECT_EQ(c().WaitingBlocks().back()->Type(), k.queue[2]);
    EXPECT_EQ(!errors.empty(), k.logged);
    EXPECT_EQ(wall().Grid().gridType, kLowWall);
  }
}

TEST_F(GameTest, ASavedWallWithATypeNoWallHoldsStartsANewWall) {
  std::vector<int> bad = kLowWall;
  bad[7] = 10101;  // a bomb never stands in the wall
  PlayerData data;
  data.gameData = GameWith(bad);
  SaveRecord(data);
  DataMgr::destroy();
  Load();
  EXPECT_NE(wall().Grid().gridType, bad);
  EXPECT_FALSE(errors.empty());
  EXPECT_TRUE(ViewEqualsModel(wall()));
}

TEST_F(GameTest, AShotLandsIsSavedAndTheQueueMovesOn) {
  PlayerData data;
  data.gameData = GameWith(kLowWall, {3, 1, 4, 5});
  SaveRecord(data);
  Load();
  Shoot(13);
  EXPECT_EQ(c().fireState(), FireState::FIRE);
  EXPECT_FALSE(screen->Hud().buttons.front()->button->interactable);
  EXPECT_GE(RunUntilSettled(), 0);
  const std::vector<int> queue = c().FireQueue();
  EXPECT_EQ(std::vector<int>(queue.begin(), queue.begin() + 3), (std::vector<int>{1, 4, 5}));
  const PlayerData disk = RecordOnDisk();
  EXPECT_EQ(disk.gameData.grids, wall().Grid().gridType);
  EXPECT_EQ(disk.gameData.fireNums, queue);
  EXPECT_TRUE(ViewEqualsModel(wall()));
}

TEST_F(GameTest, AFingerHeldThroughAShotAimsTheNextBlockAtOnce) {
  Load();
  Shoot(13);
  Down();  // goes down while the block flies, and stays
  EXPECT_FALSE(c().IsTargeting());
  EXPECT_TRUE(c().IsTouchDown());
  ASSERT_GE(RunUntilSettled(), 0);
  EXPECT_TRUE(c().IsTargeting());
  EXPECT_TRUE(c().aiming().Visible());
  Up();
  EXPECT_EQ(c().fireState(), FireState::FIRE) << "the held finger's release fires the new block";
}

TEST_F(GameTest, AReleaseWhileABlockFliesLaunchesNothing) {
  Load();
  Shoot(13);
  const std::vector<int> queue = c().FireQueue();
  Up();
  Down();
  Up();
  EXPECT_FALSE(c().IsTouchDown());
  EXPECT_EQ(c().FireQueue(), queue);
  ASSERT_GE(RunUntilSettled(), 0);
  EXPECT_FALSE(c().IsTargeting());
  EXPECT_EQ(c().fireState(), FireState::READY);
}

// Only a touch whose aim started in play launches: one that went down during the
// entrance, or one held when a dialog paused the game.
TEST_F(GameTest, AReleaseWithoutAnAimStartedInPlayLaunchesNothing) {
  Load(false);
  Down();
  Run(0.6f);
  ASSERT_EQ(c().fireState(), FireState::READY);
  Up();
  EXPECT_EQ(c().fireState(), FireState::READY);

  Down();
  ASSERT_TRUE(c().IsTargeting());
  c().PauseGame();
  EXPECT_FALSE(c().IsTargeting());
  EXPECT_FALSE(c().aiming().Visible());
  Up();
  Down();  // no touch is handled while paused
  EXPECT_FALSE(c().IsTouchDown());
  c().ResumeGame();
  Up();
  EXPECT_EQ(c().fireState(), FireState::READY);
}

TEST_F(GameTest, NestedPausesNeedAsManyResumesAndAnExtraResumeIsLogged) {
  Load();
  c().PauseGame();
  c().PauseGame();
  c().ResumeGame();
  EXPECT_EQ(world->clock.TimeScale(), 0);
  EXPECT_EQ(c().PauseCnt(), 1);
  c().ResumeGame();
  EXPECT_EQ(world->clock.TimeScale(), 1);
  errors.clear();
  c().ResumeGame();
  EXPECT_EQ(c().PauseCnt(), 0);
  EXPECT_EQ(world->clock.TimeScale(), 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Should Pause before Resume"), std::string::npos);
}

// The next ready waits for both the next block's preparation and the hit's replay,
// whichever ends first.
TEST_F(GameTest, TheNextReadyWaitsForPreparationAndReplayInEitherOrder) {
  Load();
  // Preparation first: the replay outlasts its 0.25 s.
  Shoot(13);
  Run(0.3f);
  EXPECT_EQ(c().FireAnimCnt(), 1);
  EXPECT_EQ(c().fireState(), FireState::FIRE);
  ASSERT_GE(RunUntilSettled(), 0);

  // Replay first: land at once and play the replay out in frames that take no game time.
  Shoot(13);
  ASSERT_NE(c().Flying(), nullptr);
  c().OnFireReach(*c().Flying());
  ASSERT_TRUE(wall().Replaying());
  for (int i = 0; i < 200 && c().FireAnimCnt() == 0; ++i) {
    FinishTweensUnder(wall().WallTrans());
    world->Frame(0);
  }
  EXPECT_FALSE(wall().Replaying());
  EXPECT_EQ(c().FireAnimCnt(), 1);
  EXPECT_EQ(c().fireState(), FireState::FIRE);
  Run(0.3f);
  EXPECT_EQ(c().fireState(), FireState::READY);
  EXPECT_EQ(c().FireAnimCnt(), 0);
}

TEST_F(GameTest, ChangeFireTypePutsTheBlockInFrontAndKeepsThePushedOffType) {
  PlayerData data;
  data.gameData = GameWith(kLowWall, {3, 1, 4, 2});
  SaveRecord(data);
  Load();
  c().ChangeFireType(PropType::BOMB, true);
  EXPECT_EQ(c().FireQueue(), (std::vector<int>{10101, 3, 1, 4, 2}));
  EXPECT_EQ(RecordOnDisk().gameData.fireNums, c().FireQueue());
  errors.clear();
  c().ChangeFireType(static_cast<PropType>(7), true);
  EXPECT_EQ(c().FireQueue(), (std::vector<int>{10101, 3, 1, 4, 2}));
  EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
