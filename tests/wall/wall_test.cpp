#include "wall/wall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ground/logger.h"
#include "wall_rig.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Collects error lines while it lives.
struct ErrorLog {
  std::vector<std::string> lines;
  ErrorLog() {
    Logger::isOn(true);
    // The sink holds this object's address, so an ErrorLog must stay where it was made. The text
    // comes as a view, and emplace_back stores a copy of it.
    Logger::SetSink([this](Logger::Level level, std::string_view t) {
      if (level == Logger::Level::Error) lines.emplace_back(t);
    });
  }
  ~ErrorLog() {
    // The destructor's body runs before the members go, so the sink is cleared while the list it
    // writes to still exists.
    Logger::SetSink({});
    Logger::isOn(false);
  }
  // Matches a fragment, so a test depends on a few words of the message and not on its full
  // wording.
  bool Has(std::string_view part) const {
    for (const std::string& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST(WallGeometry, PositionsMapToTheNearestCellHeldToTheGrid) {
  struct Case {
    glm::vec3 pos;
    int index;
  };
  const float midY = CellCenterY(3);
  // Halfway between two columns the even one wins. Columns are 0.465 apart, so x = -0.465 lies at
  // 1.5 and gives 2, and x = 0 lies at 2.5 and gives 2 as well. Infinity can be held to an edge,
  // but NaN compares false with everything, so it has no nearest cell and gives targeting_none.
  const Case cases[] = {
      {{CellCenterX(4), CellCenterY(2), 7}, 2 * 6 + 4},  // z is ignored
      {{-10, CellCenterY(0), 0}, 0},                      // far left: column 0
      {{CellCenterX(3), -5, 0}, 3},                       // below row 0: row 0
      {{CellCenterX(2), 100, 0}, 8 * 6 + 2},              // above the top: row 8
      {{-0.465f, midY, 0}, 3 * 6 + 2},                    // between columns 1 and 2: the even one
      {{0, midY, 0}, 3 * 6 + 2},                          // between columns 2 and 3
      {{-0.93f, midY, 0}, 3 * 6 + 0},                     // between columns 0 and 1
      {{1e30f, 1e30f, 0}, 8 * 6 + 5},                     // too large for an int: held first
      {{-kInf, -kInf, 0}, 0},
      {{kNaN, midY, 0}, Wall::targeting_none},
      {{0, kNaN, 0}, Wall::targeting_none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pos.x << ", " << c.pos.y);
    EXPECT_EQ(Wall::Position2Index(c.pos), c.index);
  }
  // Negative indices continue below the wall: -6 is column 0 of row -1, and -1 belongs to that
  // same row. A division that rounds toward zero would put -1 in row 0.
  EXPECT_EQ(Wall::Index2Position(-6), glm::vec3(CellCenterX(0), CellCenterY(-1), 0));
  EXPECT_NEAR(Wall::Index2Position(-1).y, -0.24f, 1e-6f);
  // The score is 2 to the power of type + 1, so type 0 scores 2 and type 11 scores 4096.
  EXPECT_EQ(Wall::TypeToScore(11), 4096);
}

TEST(WallBuild, BlocksStandInTheOccupiedCellsAndTheRestWaitHidden) {
  WallRig rig;
  // Ten cells are occupied: six in row 0, three in row 1 and one in row 2. That leaves 44 of the
  // 54 blocks in the pool.
  const std::vector<int> grid = Rows({{0, 1, 2, 3, 4, 5}, {10001, -1, 10002, -1, 7, -1}, {6}});
  Wall& wall = rig.Build(grid);
  EXPECT_EQ(wall.Grid().gridType, grid);
  EXPECT_TRUE(ViewEqualsModel(wall));
  EXPECT_EQ(wall.BlockCount(), 54u);
  EXPECT_EQ(wall.PoolCount(), 54u - 10u);
  for (const Block* b : WallTestAccess::Pool(wall)) EXPECT_FALSE(b->node().ActiveSelf());
  EXPECT_FALSE(wall.AimingBlock().ActiveSelf());
  EXPECT_FALSE(wall.BackBlock().node().ActiveSelf());
  EXPECT_EQ(wall.AimingBlock().localScale, glm::vec3(Wall::blockSize));
  EXPECT_TRUE(wall.Pause() == false);
}

TEST(WallBuild, EachSourceBuildsItsOwnGridAndTheTutorialWins) {
  const std::vector<int> saved = Rows({{3, 4, 3, 4, 3, 4}});
  const std::vector<int> guide = Rows({{5, 1, 4, 3, 4, 5}, {4, 2, 1}});
  const std::vector<int> level = Rows({{10104, 2, 2, 10106, 7, 7}, {9, 9}});

  struct Case {
    const char* name;
    bool debugLevel;
    bool tutorial;
    const std::vector<int>* expected;
  };
  const Case cases[] = {
      {"saved", false, false, &saved},
      {"debug level", true, false, &level},
      {"tutorial", false, true, &guide},
      {"tutorial over the debug level", true, true, &guide},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WallRig rig;
    if (c.debugLevel) rig.testGrid = level;
    rig.host.guide = c.tutorial;
    rig.host.guideLevel = guide;
    Wall& wall = rig.Build(saved, 9);
    EXPECT_EQ(wall.Grid().gridType, *c.expected);
    EXPECT_TRUE(ViewEqualsModel(wall));
  }

  // An empty snapshot is a new game: a generated wall, not an empty one.
  WallRig rig;
  Wall& wall = rig.Build({});
  EXPECT_NE(wall.Grid()[0], -1);
  EXPECT_TRUE(ViewEqualsModel(wall));
}

TEST(WallBuild, StartWithoutASnapshotStartsANewGame) {
  // Declared before the rig and so destroyed after it: errors logged while the rig goes down still
  // find a live list.
  ErrorLog log;
  WallRig rig;
  // Made by hand to leave out InitWith. It comes after the rig, so it is destroyed before the
  // world and host it was given.
  Wall wall(rig.world, rig.wallTrans, rig.trailMgr, rig.host);
  wall.Start();
  ASSERT_TRUE(wall.Started());
  EXPECT_NE(wall.Grid()[0], -1);
  EXPECT_TRUE(ViewEqualsModel(wall));
  EXPECT_TRUE(log.Has("without InitWith"));
}

TEST(WallBuild, AnEmptyPoolMakesOneMoreBlockAndSaysSo) {
  ErrorLog log;
  WallRig rig;
  std::vector<int> full(54);
  // Each row is the one below shifted by one: row 0 is 0 1 2 3 4 5, row 1 is 1 2 3 4 5 0. No two
  // blocks side by side or one above the other are equal, and no cell is empty, which leaves the
  // pool with nothing.
  for (int i = 0; i < 54; ++i) full[static_cast<std::size_t>(i)] = (i + i / 6) % 6;
  Wall& wall = rig.Build(full);
  ASSERT_EQ(wall.PoolCount(), 0u);
  Block& extra = WallTestAccess::FromPool(wall);
  EXPECT_TRUE(extra.node().ActiveSelf());
  EXPECT_EQ(wall.BlockCount(), 55u);
  EXPECT_TRUE(log.Has("pool is empty"));
}

TEST(WallTargeting, MarkerFollowsTheAimToTheCellItHitsAndOnlyTheReleaseFixesIt) {
  WallRig rig;
  rig.wallTrans.localPosition = {0, 0, 5};
  Wall& wall = rig.Build(Rows({{0, 1, 2, 3, 4, 5}}));
  EXPECT_EQ(wall.TargetingStart(0, Wall::Index2Position(2)), 2);
  EXPECT_TRUE(wall.AimingBlock().ActiveSelf());
  EXPECT_EQ(wall.TargetIndex(), Wall::targeting_none);
  EXPECT_EQ(wall.TargetingMove(0, Wall::Index2Position(8) + glm::vec3(0.1f, -0.1f, 0)), -1);
  EXPECT_EQ(wall.AimingBlock().localPosition, Wall::Index2Position(8));
  EXPECT_EQ(wall.TargetIndex(), Wall::targeting_none);
  EXPECT_EQ(wall.TargetingOver(0, Wall::Index2Position(5)), 5);
  EXPECT_EQ(wall.TargetIndex(), 5);
  EXPECT_FALSE(wall.AimingBlock().ActiveSelf());
  const glm::vec3 aim = wall.GetAimingBlockPos();
  const glm::vec3 cell = rig.wallTrans.TransformPoint(Wall::Index2Position(5));
  EXPECT_NEAR(glm::distance(aim, cell + Wall::aming_offet), 0, 1e-5f);
  wall.TargetingStart(0, Wall::Index2Position(5));
  EXPECT_EQ(wall.TargetIndex(), Wall::targeting_none);

  // High above a column a number is shown, and fixed, where it comes to rest; a line
  // clearer acts in the air where it is aimed.
  EXPECT_EQ(wall.TargetingMove(0, Wall::Index2Position(6 * 7 + 3)), -1);
  EXPECT_EQ(wall.ShownIndex(), 6 + 3);
  EXPECT_EQ(wall.AimedIndex(0, Wall::Index2Position(6 * 7 + 3)), 6 + 3);
  EXPECT_EQ(wall.AimedIndex(Def::BLOCK_TYPE_HORIZONTAL, Wall::Index2Position(6 * 7 + 3)), 6 * 7 + 3);
  wall.TargetingOver(0, Wall::Index2Position(6 * 7 + 3));
  EXPECT_EQ(wall.TargetIndex(), 6 + 3);
}

TEST(WallTargeting, BombOutlineIsClosedHeldToTheWallAndBuiltOncePerCell) {
  WallRig rig;
  Wall& wall = rig.Build(Rows({{0, 1, 2, 3, 4, 5}}));
  wall.TargetingStart(Def::BLOCK_TYPE_BOMB, Wall::Index2Position(0));
  const float pad = CellCenterY(0);
  // A bomb reaches one cell each way, which from cell 0 would include column -1 and row -1. Held
  // to the wall, the outline covers columns 0 and 1 and rows 0 and 1. Its lower edge is at y = 0,
  // since pad equals the centre height of row 0.
  const std::vector<glm::vec3> corner0 = {{CellCenterX(0) - pad, CellCenterY(0) - pad, 0},
                                          {CellCenterX(0) - pad, CellCenterY(1) + 0.225f, 0},
                                          {CellCenterX(1) + 0.225f, CellCenterY(1) + 0.225f, 0},
                                          {CellCenterX(1) + 0.225f, CellCenterY(0) - pad, 0}};
  ASSERT_EQ(wall.AreaPosList().size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(glm::distance(wall.AreaPosList()[i], corner0[i]), 0, 1e-5f);
  EXPECT_FALSE(wall.Area().Points().empty());
  EXPECT_TRUE(LineArea::Style().loop);

  // Another type leaves the outline as it is; the release always clears it.
  wall.TargetingMove(3, Wall::Index2Position(20));
  EXPECT_FALSE(wall.Area().Points().empty());
  wall.TargetingOver(3, Wall::Index2Position(20));
  EXPECT_TRUE(wall.Area().Points().empty());

  // The same cell again: the stored corners are drawn again.
  const glm::vec3* before = wall.AreaPosList().data();
  wall.TargetingStart(Def::BLOCK_TYPE_BOMB, Wall::Index2Position(0));
  // The release emptied the drawn line but not the corner list, so the second aim finds the same
  // storage.
  EXPECT_EQ(wall.AreaPosList().data(), before);
  EXPECT_EQ(wall.Area().Points().size(), 4u);
}

TEST(WallHit, WithoutAFixedTargetTheHitIsIgnoredAndNothingChanges) {
  WallRig rig;
  Wall& wall = rig.Build(Rows({{0, 1, 2, 3, 4, 5}}));
  const std::vector<int> before = wall.Grid().gridType;
  EXPECT_EQ(wall.OnGet({0, 0, 0}, 0), nullptr);
  wall.TargetingStart(0, Wall::Index2Position(6));  // aimed but not released
  EXPECT_EQ(wall.OnGet({0, 0, 0}, 0), nullptr);
  EXPECT_EQ(wall.Grid().gridType, before);
  EXPECT_FALSE(wall.Replaying());
  EXPECT_FALSE(wall.BackBlock().node().ActiveSelf());
  EXPECT_TRUE(ViewEqualsModel(wall));
}

TEST(WallHit, ReturnsTheHitsRecordAndKeepsItUntilTheNext) {
  WallRig rig;
  Wall& wall = rig.Build(Rows({{0, 1, 2, 3, 4, 5}}));
  const XMGet* first = rig.Shoot(0, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, wall.LastGet());
  EXPECT_EQ(first->type, 0);
  EXPECT_EQ(first->index, 0);
  EXPECT_EQ(first->ftype, XMFType::MERGE);
  EXPECT_TRUE(wall.Replaying());
  rig.RunUntilMerged();
  EXPECT_EQ(wall.LastGet(), first) << "kept after its replay";
  const XMGet* second = rig.Shoot(4, 8);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second, wall.LastGet());
  EXPECT_EQ(second->type, 4);
}

TEST(WallHit, ASecondLandingWhileTheFirstPlaysIsIgnored) {
  ErrorLog log;
  WallRig rig;
  Wall& wall = rig.Build(Rows({{0, 1, 2, 3, 4, 5}}));
  ASSERT_NE(rig.Shoot(0, 0), nullptr);
  const std::vector<int> afterFirst = wall.Grid().gridType;
  EXPECT_EQ(rig.Shoot(1, 1), nullptr);
  EXPECT_EQ(wall.Grid().gridType, afterFirst);
  EXPECT_TRUE(log.Has("still plays"));
  // The view is compared after the merge, once the blocks have caught up with the grid.
  rig.RunUntilMerged();
  EXPECT_EQ(rig.merged, 1);
  EXPECT_TRUE(ViewEqualsModel(wall));
}

TEST(WallRevive, EmptiesRowsOneToEightKeepsRowZeroAndCallsBackAfterTheQueue) {
  WallRig rig;
  const std::vector<int> grid =
      Rows({{0, 1, 2, 3, 4, 5}, {3, 10001, 4, 10002, 1, 0}, {5, 2}, {1}, {2}, {3}, {4}, {5}, {6}});
  Wall& wall = rig.Build(grid);
  int called = 0;
  const std::vector<XMMarkList>* cleared = rig.Revive([&] { ++called; });
  ASSERT_NE(cleared, nullptr);
  EXPECT_EQ(cleared, &wall.ReviveList());
  std::vector<int> expected(54, -1);
  std::copy(grid.begin(), grid.begin() + 6, expected.begin());
  EXPECT_EQ(wall.Grid().gridType, expected);
  // Numbered blocks score, the coin pays, the question shows its reward.
  const int numbered = (16 + 32 + 4 + 2) + (64 + 8) + (4 + 8 + 16 + 32 + 64 + 128);  // rows 1, 2, 3 to 8
  EXPECT_EQ(XMEarnClear(*cleared, nullptr).score, numbered);
  EXPECT_EQ(XMEarnClear(*cleared, nullptr).coins, 1);
  rig.Advance(Block::ELIMATE_TIME + 0.02);
  // The question's dialog opens once the coin has reached the counter.
  for (double t = 0; rig.host.queued.empty() && t < Wall::kCoinWait + 0.1; t += 0.01) {
    EXPECT_EQ(rig.host.coinEffects, 0);
    rig.Advance(0.01);
  }
  EXPECT_EQ(rig.host.coinEffects, 1);
  EXPECT_EQ(rig.host.queued.size(), 1u);
  EXPECT_EQ(called, 0);  // the reward dialog is open
  EXPECT_TRUE(wall.Pause());
  rig.Advance(0.2);
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(wall.Pause());
  EXPECT_TRUE(ViewEqualsModel(wall));
  EXPECT_EQ(wall.LastSyncFixes(), 0);
}

TEST(WallRevive, NothingToRemoveStillCallsBack) {
  WallRig rig;
  Wall& wall = rig.Build(Rows({{0, 1, 2, 3, 4, 5}}));
  int called = 0;
  wall.OnRevive([&] { ++called; });
  EXPECT_EQ(called, 0);  // never inside the call that asked for it
  // With no animation to wait for, one short frame is enough to deliver the callback.
  rig.world.Frame(0.01f);
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(ViewEqualsModel(wall));
}

// A revive asked for while a hit still plays removes nothing and says so (null), so the
// session credits nothing: the last revive's blocks are not paid twice.
TEST(WallRevive, WhileAHitPlaysNothingIsRemovedAndTheCallbackStillRuns) {
  ErrorLog log;
  WallRig rig;
  Wall& wall = rig.Build(Rows({{0, 1, 2, 3, 4, 5}, {3, 10001}}));
  ASSERT_NE(rig.Shoot(0, 0), nullptr);
  const std::vector<int> afterHit = wall.Grid().gridType;
  int called = 0;
  EXPECT_EQ(wall.OnRevive([&] { ++called; }), nullptr);
  EXPECT_EQ(wall.Grid().gridType, afterHit);
  EXPECT_TRUE(log.Has("while a hit still plays"));
  rig.RunUntilMerged();
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(ViewEqualsModel(wall));
}

}  // namespace
