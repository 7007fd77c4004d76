#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "ground/logger.h"
#include "record_sums.h"
#include "rules/random_scenario.h"
#include "wall_rig.h"

namespace {

constexpr const char* kBlockTags[] = {Block::tag_rebound,       Block::tag_merge_kick, Block::tag_elimate,
                                      Block::tag_clear,         Block::tag_center_change, Block::tag_double,
                                      Block::tag_move_to,       Block::tag_fall,       Block::tag_fill};

// True while a tween runs under one of the block tags listed above. A block tween with a new tag
// has to be added there, or the check for leftovers after a replay won't see it.
bool AnyBlockTween(const eng::TweenMgr& tweens) {
  return std::any_of(std::begin(kBlockTags), std::end(kBlockTags), [&](const char* t) { return tweens.IsTweening(t); });
}

std::vector<int> MergeValues(const std::vector<XMReward>& rewards) {
  std::vector<int> v;
  for (const XMReward& r : rewards)
    if (r.block != Def::BLOCK_TYPE_QUESTION) v.push_back(r.block);
  return v;
}

int Questions(const std::vector<XMReward>& rewards) {
  return static_cast<int>(std::count_if(rewards.begin(), rewards.end(), [](const XMReward& r) {
    return r.block == Def::BLOCK_TYPE_QUESTION && r.type == Def::BLOCK_TYPE_QUESTION;
  }));
}

// What a revive of this grid must credit: rows 1 to 8.
struct ReviveSums {
  int coins = 0, questions = 0, score = 0;
};
ReviveSums ReviveSumsOf(const std::vector<int>& grid) {
  ReviveSums s;
  // Index 6 is the first cell of row 1, so row 0 earns nothing. This matches the revive check,
  // which expects cells 6 to 53 to be empty afterwards.
  for (std::size_t i = 6; i < grid.size(); ++i) {
    if (grid[i] == Def::BLOCK_TYPE_COIN) ++s.coins;
    if (grid[i] == Def::BLOCK_TYPE_QUESTION) ++s.questions;
    if (XMUtils::IsNor(grid[i])) s.score += XMUtils::TypeToScore(grid[i]);
  }
  return s;
}

std::int64_t Sum(const std::vector<std::int64_t>& v) {
  std::int64_t s = 0;
  for (std::int64_t x : v) s += x;
  return s;
}

// Turns logging off when constructed and doesn't turn it back on, so a test that needs log output
// has to enable it itself.
struct Quiet {
  Quiet() { Logger::isOn(false); }
};

// Plays every hit and revive of random scenarios on a wall and checks after each replay
// that the view equals the model, the end came once, what the record earns (worked out
// as the session does) equals an independent count of it, and the replay showed it:
// a trail for every coin, the dialog at every place a reward belongs to.
// With `freezeAt` >= 0 the time scale drops to 0 that many frames into each replay for
// two seconds, and the replay must wait and then finish.
// What a run of scenarios went through, to show it covered the wall's paths.
struct Coverage {
  std::set<XMFType> kinds;
  int hits = 0, revives = 0, clears = 0, realBrickClears = 0, longChains = 0;

  void Add(const XMGet& g) {
    ++hits;
    kinds.insert(g.ftype);
    int passes = 0;
    for (const XMMergeFill& st : g.wallList) {
      for (const XMMerge& p : st.xMMerges) {
        // Adds 1 for each pass that merged something, over all fill steps of the hit. Two merging
        // passes in one step and one in the next make 3, which counts as a long chain.
        passes += !p.mergeList.empty();
        clears += !p.clearList.empty();
        realBrickClears += !p.RBClearList().empty();
      }
    }
    longChains += passes >= 3;
  }
};

void PlayScenarios(std::uint64_t firstSeed, int count, int freezeAt, Coverage& seen) {
  Quiet quiet;
  int& hits = seen.hits;
  int coinTargets = 0;
  for (std::uint64_t seed = firstSeed; seed < firstSeed + static_cast<std::uint64_t>(count); ++seed) {
    const RandomScenario sc = makeRandomScenario(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    WallRig rig(std::make_unique<SeededRandom>(seed));
    rig.host.dialogSeconds = 0.05f;
    Wall& wall = rig.Build(sc.grid.value_or(std::vector<int>{}), sc.maxTypeGot, std::max(sc.minType, 0),
                           std::clamp(sc.maxType, 0, 11));
    int ends = 0;
    int coins = 0;
    for (const ProbeOp& op : sc.ops) {
      FakeWallHost& host = rig.host;
      if (op.revive) {
        const ReviveSums want = ReviveSumsOf(wall.Grid().gridType);
        bool called = false;
        const std::vector<XMMarkList>* cleared = rig.Revive([&] { called = true; });
        ASSERT_NE(cleared, nullptr);
        const XMEarned earned = XMEarnClear(*cleared, nullptr);
        for (int f = 0; f < 600 && !called; ++f) rig.world.Frame(1.0f / 60);
        ASSERT_TRUE(called);
        for (int i = 6; i < 54; ++i) ASSERT_EQ(wall.Grid()[i], -1);
        EXPECT_EQ(earned.score, want.score);
        EXPECT_EQ(Sum(host.scores), want.score) << "the revive showed each number it scored";
        EXPECT_EQ(earned.coins, want.coins);
        EXPECT_EQ(Questions(earned.rewards), want.questions);
        EXPECT_EQ(host.shown, earned.rewards);
        coins += want.coins;
        ++seen.revives;
      } else {
        // Coins are rare targets; every other one meets a brick, so that kind is played too.
        int fire = op.fireType;
        if (wall.Grid()[op.index] == Def::BLOCK_TYPE_COIN && (++coinTargets % 2) == 0) fire = Def::BLOCK_TYPE_BRICK;
        const XMGet* m = rig.Shoot(fire, op.index);
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m, wall.LastGet());
        seen.Add(*wall.LastGet());
        const RecordSums want = SumsOf(*wall.LastGet());
        const int before = rig.merged;
        if (freezeAt >= 0) {
          for (int f = 0; f < freezeAt; ++f) rig.world.Frame(1.0f / 60);
          if (rig.merged == before && !host.Open()) {
            rig.world.clock.SetTimeScale(0);
            rig.world.Run(2.0f, 1.0f / 60);
            // Only a reward dialog (unscaled) may have moved on; no scaled phase has ended.
            EXPECT_EQ(rig.merged, before);
            rig.world.clock.SetTimeScale(1);
          }
        }
        rig.RunUntilMerged(120);
        ASSERT_EQ(rig.merged, before + 1) << "the replay never ended";
        ++ends;
        EXPECT_EQ(rig.lastReach, m->Reach());
        const XMEarned earned = XMEarnHit(*wall.LastGet(), nullptr);
        EXPECT_EQ(earned.coins, want.coins);
        EXPECT_EQ(Questions(earned.rewards), want.questions);
        EXPECT_EQ(MergeValues(earned.rewards), want.mergeRewards);
        EXPECT_EQ(host.points, earned.points) << "the replay paused for the dialog elsewhere than the record says";
        EXPECT_EQ(host.shown, earned.rewards) << "a reward was not shown at its place";
        // Each number the record scores shows once, in the replay's order, and they add
        // up to the hit's score.
        EXPECT_EQ(host.scores, Flat(ScoreGroupsOf(*wall.LastGet())));
        EXPECT_EQ(Sum(host.scores), earned.score);
        coins += want.coins;
      }
      ASSERT_TRUE(ViewEqualsModel(wall));
      EXPECT_EQ(wall.LastSyncFixes(), 0) << "the replay left the view unlike the model";
      EXPECT_FALSE(AnyBlockTween(rig.world.tweens));
      EXPECT_FALSE(wall.Pause());
    }
    // Nothing more comes later: each replay ended exactly once, every coin trail arrived.
    rig.world.Run(3.0f, 1.0f / 60);
    EXPECT_EQ(rig.merged, ends);
    EXPECT_EQ(rig.host.coinEffects, coins);
  }
  EXPECT_GT(hits, count * 3);
}

void PlayScenarios(std::uint64_t firstSeed, int count, int freezeAt) {
  Coverage seen;
  PlayScenarios(firstSeed, count, freezeAt, seen);
}

TEST(WallReplay, ViewEqualsModelAndCreditsEqualTheRecordOverRandomHits) {
  Coverage seen;
  // A freezeAt of -1 leaves the clock running. The floors below keep the test from passing on
  // scenarios that miss the rare paths; a change to the scenario generator may push a count under
  // its floor.
  PlayScenarios(1, 1000, -1, seen);
  EXPECT_EQ(seen.kinds.size(), 16u) << "every hit kind";
  EXPECT_GT(seen.hits, 2000);
  EXPECT_GT(seen.revives, 20);
  EXPECT_GT(seen.clears, 20) << "4096 clears";
  EXPECT_GT(seen.realBrickClears, 5);
  EXPECT_GT(seen.longChains, 50);
}

TEST(WallReplay, ATimeScaleOfZeroMidReplayWaitsAndThenFinishes) {
  // At 60 frames a second the freeze comes after 20 frames, about 0.33 s, and in the second run
  // after 50, about 0.83 s, so different phases get caught.
  PlayScenarios(5001, 60, 20);
  PlayScenarios(6001, 60, 50);
}

TEST(WallReplay, EachReplayLastsAsItsPhasesAddUp) {
  // Dialogs close in the frame they open, so the replay is its phases end to end.
  Quiet quiet;
  int checked = 0;
  for (std::uint64_t seed = 9001; seed < 9101; ++seed) {
    const RandomScenario sc = makeRandomScenario(seed);
    WallRig rig(std::make_unique<SeededRandom>(seed));
    rig.host.dialogSeconds = 0;
    Wall& wall = rig.Build(sc.grid.value_or(std::vector<int>{}), sc.maxTypeGot);
    for (const ProbeOp& op : sc.ops) {
      // SumsOf describes hits only, so revives are left out and the later hits simply meet the
      // grid as it stands.
      if (op.revive) continue;
      ASSERT_NE(rig.Shoot(op.fireType, op.index), nullptr);
      const RecordSums want = SumsOf(*wall.LastGet());
      const float step = 0.005f;
      const double took = rig.RunUntilMerged(120, step);
      SCOPED_TRACE(testing::Message() << "seed " << seed << " kind " << ToString(wall.LastGet()->ftype));
      // Each phase may end up to one frame late, the dialogs one frame each.
      EXPECT_GE(took, want.seconds - 1e-3);
      // The slack grows with the number of phases: with 3 phases and a 0.005 s step it is 0.005 *
      // (2 * 3 + 3) = 0.045 s. The lower bound allows only for rounding, as no phase may end
      // early.
      EXPECT_LE(took, want.seconds + step * (2 * want.phases + 3));
      ++checked;
    }
  }
  EXPECT_GT(checked, 300);
}

TEST(WallReplay, TimelineOfTheMainHitKinds) {
  struct Case {
    const char* name;
    std::vector<int> grid;
    int fire;
    int index;
    XMFType kind;
    double beforeChain;  // the hit effect's own time
  };
  const Case cases[] = {
      {"kick", Rows({{0, 1, 2, 3, 4, 5}}), 3, 6, XMFType::KICK_EMPTY, Block::MERGE_TIME},
      {"rebound", Rows({{10003, 1, 2, 3, 4, 5}}), 3, 0, XMFType::REBOUND, Block::REBOUND_TIME},
      {"brick on brick", Rows({{10003, 1, 2, 3, 4, 5}}), 10003, 0, XMFType::ELIMATE_BRICK, Block::ELIMATE_TIME},
      {"bomb", Rows({{0, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 0}}), 10101, 7, XMFType::BOMB, Block::ELIMATE_TIME},
      {"double", Rows({{0, 1, 2, 3, 4, 5}}), 10106, 2, XMFType::DOUBLE_NOR, Block::DOUBLE_TIME},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WallRig rig;
    rig.host.dialogSeconds = 0;
    Wall& wall = rig.Build(c.grid);
    ASSERT_NE(rig.Shoot(c.fire, c.index), nullptr);
    EXPECT_EQ(wall.LastGet()->ftype, c.kind);
    const RecordSums want = SumsOf(*wall.LastGet());
    // Taking off the hit effect leaves the chain alone, which must hold at least one fill.
    const double chain = want.seconds - c.beforeChain;
    EXPECT_GE(chain, Block::FILL_SPEED - 1e-6);  // every shot brings at least one fill
    const double took = rig.RunUntilMerged(30, 0.005f);
    EXPECT_NEAR(took, want.seconds, 0.005 * (2 * want.phases + 3));
    EXPECT_TRUE(ViewEqualsModel(wall));
  }
}

TEST(WallReplay, ABombBurstsWhileEveryRemovedBlockShrinksThenShowsTheQueueOnce) {
  WallRig rig;
  rig.host.holdDialogs = true;
  Wall& wall = rig.Build(Rows({{0, 1, 2, 3, 4, 5}, {1, 10002, 3, 4, 5, 0}, {2, 3, 10001}}));
  ASSERT_NE(rig.Shoot(Def::BLOCK_TYPE_BOMB, 7), nullptr);
  const XMGet& get = *wall.LastGet();
  ASSERT_EQ(get.ftype, XMFType::BOMB);
  const std::size_t n = get.getList.size();
  ASSERT_EQ(n, 9u);
  rig.Advance(0.1);
  int shrinking = 0;
  for (const auto& b : WallTestAccess::All(wall))
    if (b->node().ActiveSelf() && b->node().localScale.x < Block::originScale.x - 1e-3f) ++shrinking;
  EXPECT_EQ(shrinking, static_cast<int>(n));
  // The bomb itself spreads over the 3 x 3 it clears and fades.
  const eng::Node& bomb = wall.BackBlock().node();
  EXPECT_GT(bomb.localScale.x, Block::originScale.x * 1.5f);
  ASSERT_NE(bomb.As<eng::Cube>(), nullptr);
  EXPECT_LT(bomb.As<eng::Cube>()->color.a, 1);
  EXPECT_FALSE(rig.host.Open());
  // Pieces of what it took fly out, four of each.
  EXPECT_EQ(wall.Fx().Sparks().Live(), static_cast<int>(4 * n));
  rig.Advance(Block::ELIMATE_TIME - 0.1 + 0.01);
  // The queue's dialog waits for the coin flying to the counter, then opens once.
  double waited = 0;
  while (!rig.host.Open() && waited < Wall::kCoinWait + 0.1) {
    EXPECT_EQ(rig.host.coinEffects, 0);
    rig.Advance(0.01);
    waited += 0.01;
  }
  EXPECT_TRUE(rig.host.Open());
  EXPECT_EQ(rig.host.coinEffects, 1);
  EXPECT_EQ(rig.host.shows, 1);
  EXPECT_TRUE(wall.Pause());
  // The replay waits while the queue is shown.
  rig.Advance(3);
  EXPECT_EQ(rig.merged, 0);
  rig.host.Close();
  EXPECT_FALSE(wall.Pause());
  rig.RunUntilMerged();
  EXPECT_EQ(rig.merged, 1);
  EXPECT_TRUE(ViewEqualsModel(wall));
}

TEST(WallReplay, ARefillRipplesThroughTheWallFromTheEntryRow) {
  WallRig rig;
  Wall& wall = rig.Build(Rows({{0, 10003, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 0}, {2, 3, 4, 5, 0, 1}}));
  ASSERT_NE(rig.Shoot(3, 1), nullptr);  // a number on a brick: it rebounds, nothing merges
  const XMGet& get = *wall.LastGet();
  ASSERT_EQ(get.ftype, XMFType::REBOUND);
  ASSERT_EQ(get.wallList.size(), 1u);
  const XMMarkList& fill = get.wallList[0].FillList();
  ASSERT_EQ(fill.size(), 24u);  // 18 blocks move up a row and 6 enter
  rig.Advance(Block::REBOUND_TIME + 0.01);
  // Each block starts 0.02 s after the one before it; new ones start in the entry row.
  std::vector<const Block*> movers;
  for (const XMMark& m : fill) movers.push_back(wall.BlockAt(m.to));
  for (std::size_t k = 0; k < fill.size(); ++k) {
    if (fill[k].from < 0) {
      ASSERT_NE(movers[k], nullptr);
      EXPECT_TRUE(movers[k]->node().ActiveSelf());
      // It fades in as it rises rather than standing whole under the wall.
      ASSERT_NE(movers[k]->node().As<eng::Cube>(), nullptr);
      EXPECT_LT(movers[k]->node().As<eng::Cube>()->color.a, 0.5f);
    }
  }
  const double start = Block::REBOUND_TIME;
  auto atStart = [&](std::size_t k) {
    return glm::distance(movers[k]->node().localPosition, Wall::Index2Position(fill[k].from)) < 1e-5f;
  };
  // The fill began within the last frame; sample just before and after the last block's turn.
  rig.world.Run(static_cast<float>(start + 0.02 * 23 - 0.005 - (Block::REBOUND_TIME + 0.01)), 0.0025f);
  EXPECT_FALSE(atStart(0));
  EXPECT_TRUE(atStart(23));
  rig.world.Run(0.015f, 0.0025f);
  EXPECT_FALSE(atStart(23));
  rig.RunUntilMerged();
  EXPECT_TRUE(ViewEqualsModel(wall));
}

// A replay stopped in the middle of a merge (arrivals unlabelled, the centre's new value
// not shown yet) or of an entrance (blocks half faded in) leaves every value whole.
TEST(WallReplay, AReplayStoppedMidMergeOrMidEntranceLeavesEveryValueWholeAndOpaque) {
  struct Case {
    const char* name;
    int type, index;
    double after;
  };
  const Case cases[] = {
      {"merge", 0, 0, Block::MERGE_TIME + 0.1},
      {"entrance", 3, 1, Block::REBOUND_TIME + 0.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WallRig rig;
    Wall& wall = rig.Build(Rows({{0, 10003, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 0}, {2, 3, 4, 5, 0, 1}}));
    ASSERT_NE(rig.Shoot(c.type, c.index), nullptr);
    rig.Advance(c.after);
    ASSERT_TRUE(wall.AbortReplay());
    EXPECT_TRUE(ViewEqualsModel(wall));
  }
}

TEST(WallReplay, ThreeBrickValuesFormedInOneChainQueueThreeBricks) {
  WallRig rig(std::make_unique<SeededRandom>(4));
  Wall& wall = rig.Build(Rows({{5, 5, 6, 5, 5, 5}, {4, 4, 5, 5, 4, -1}, {4, -1, 6}}));
  ASSERT_NE(rig.Shoot(5, 26), nullptr);
  const XMGet& get = *wall.LastGet();
  ASSERT_NE(get.toType, 7);  // the fired block itself forms none
  int formed = 0;
  for (const XMMergeFill& st : get.wallList)
    for (const XMMerge& p : st.xMMerges)
      for (const XMMarkList& g : p.mergeList)
        for (const XMMark& m : g) formed += m.markType == MarkType::CENTER && m.type == 7;
  ASSERT_EQ(formed, 3);
  rig.RunUntilMerged();
  int bricks = 0;
  for (const XMReward& r : rig.host.shown) bricks += r.got && r.block == 7 && r.type == Def::BLOCK_TYPE_BRICK;
  EXPECT_EQ(bricks, 3);
}

TEST(WallReplay, AClearingMergeScoresTheClearing4096) {
  WallRig rig;
  Wall& wall = rig.Build(Rows({{10, 9, 0, 1, 2, 3}}), 10);
  const XMGet* m = rig.Shoot(9, 1);
  ASSERT_NE(m, nullptr);
  bool cleared = false;
  for (const XMMergeFill& st : m->wallList)
    for (const XMMerge& p : st.xMMerges) cleared |= !p.clearList.empty();
  ASSERT_TRUE(cleared);
  rig.RunUntilMerged();
  EXPECT_EQ(XMEarnHit(*m, nullptr).score, 10270);  // the 4096 that clears counts too
  EXPECT_EQ(Sum(rig.host.scores), 10270) << "the replay showed every number it scored";
  EXPECT_TRUE(ViewEqualsModel(wall));
}

// A 2048, a 4096 and the clear-all flash over the wall, punch it and burst in sparks,
// and the replay lasts as its phases add up all the same.
TEST(WallReplay, TheBigMomentsFlashPunchAndBurstWithoutHoldingTheReplay) {
  struct Case {
    const char* name;
    std::vector<int> grid;
    int mt, fire, index;
  };
  const Case cases[] = {
      {"2048 as it lands", Rows({{9, 0, 1, 2, 3, 4}}), 9, 9, 0},
      {"2048 in a pass", Rows({{8, 9, 1, 2, 3, 4}}), 9, 8, 0},
      {"4096 that clears", Rows({{10, 9, 0, 1, 2, 3}}), 10, 9, 1},
      {"the clear-all", Rows({{0, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 0}}), 0, Def::BLOCK_TYPE_CLEAR, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WallRig rig;
    rig.host.dialogSeconds = 0;
    Wall& wall = rig.Build(c.grid, c.mt);
    ASSERT_NE(rig.Shoot(c.fire, c.index), nullptr);
    const RecordSums want = SumsOf(*wall.LastGet());
    bool flashed = false, sparked = false, punched = false;
    const float step = 0.005f;
    double took = 0;
    while (rig.merged == 0 && took < 30) {
      flashed |= wall.Fx().Flash().ActiveSelf();
      sparked |= wall.Fx().Sparks().Live() >= 20;
      punched |= flashed && rig.world.tweens.IsTweening(Wall::tag_punch);
      rig.world.Frame(step);
      took += step;
    }
    EXPECT_TRUE(flashed);
    EXPECT_TRUE(sparked);
    EXPECT_TRUE(punched);
    EXPECT_NEAR(took, want.seconds, step * (2 * want.phases + 3));
    EXPECT_TRUE(ViewEqualsModel(wall));
  }
}

// From the landing on, the cell shows its new value in every frame: nothing blank in
// front of it, the value growing into its place rather than popping out at full size.
TEST(WallReplay, TheLandingCellShowsItsNewValueFromTheFirstFrameAndItSwellsIn) {
  struct Case {
    const char* name;
    int fire;
    int index;
    XMFType kind;
  };
  for (const Case& c : {Case{"merge", 2, 2, XMFType::MERGE}, Case{"kick onto a number", 3, 8, XMFType::KICK_NOR}, Case{"onto the top of a column", 3, 14, XMFType::KICK_EMPTY}}) {
    SCOPED_TRACE(c.name);
    WallRig rig;
    Wall& wall = rig.Build(Rows({{0, 1, 2, 3, 4, 5}, {1, 0, 5, 4, 3, 2}}));
    ASSERT_NE(rig.Shoot(c.fire, c.index), nullptr);
    const XMGet& get = *wall.LastGet();
    ASSERT_EQ(get.ftype, c.kind);
    const glm::vec3 centre = Wall::Index2Position(get.index);
    std::vector<float> scales;
    for (double t = 0; t < Block::MERGE_TIME; t += 1.0 / 60) {
      const Block* cell = wall.BlockAt(get.index);
      ASSERT_NE(cell, nullptr);
      const eng::Node& n = cell->node();
      ASSERT_TRUE(n.ActiveSelf());
      EXPECT_EQ(n.As<eng::Cube>()->label, Block::GetBlockName(get.toType)) << t;
      scales.push_back(n.localScale.x);
      // The landing block is behind the cell's block (farther from the camera, +z).
      const eng::Node& landing = wall.BackBlock().node();
      if (landing.ActiveSelf() && glm::distance(glm::vec2(landing.localPosition), glm::vec2(centre)) < Wall::cellSize) {
        EXPECT_GT(landing.localPosition.z, n.localPosition.z) << t;
      }
      rig.world.Frame(1.0f / 60);
    }
    ASSERT_FALSE(scales.empty());
    EXPECT_LT(scales.front(), Block::originScale.x * 0.9f) << "small at the landing";
    EXPECT_GT(*std::max_element(scales.begin(), scales.end()), Block::originScale.x) << "then past its size";
    rig.RunUntilMerged();
    EXPECT_TRUE(ViewEqualsModel(wall));
  }
}

// A wall whose fired two starts ten merges in a row, one a pass, before any refill.
std::vector<int> ChainWall() {
  return {6, 4, 3, 2, 6, 4, 1, 2, 1, 0, 3, 1, 5, 2, 1, 2, 1, 6, 5, 3, 0, 6, 5, 6, 3, 4, 6, 0, 5, 0,
          -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
}

TEST(WallReplay, EachMergeShowsItsScoreWhereAndWhenItsValueComesIntoSightWithThePassNumber) {
  WallRig rig;
  Wall& wall = rig.Build(ChainWall());
  // Each merge, as the host hears of it: the block at that place shows the new value then.
  struct Seen {
    std::int64_t score;
    int pass;
    int cell;
    bool showsIt;
  };
  std::vector<Seen> seen;
  std::size_t heard = 0;
  auto listen = [&] {
    for (; heard < rig.host.merges.size(); ++heard) {
      const auto& m = rig.host.merges[heard];
      const int cell = Wall::Position2Index(rig.wallTrans.InverseTransformPoint(m.at));
      const Block* b = wall.BlockAt(cell);
      const eng::Cube* face = b ? b->node().As<eng::Cube>() : nullptr;
      seen.push_back({m.score, m.pass, cell, face && XMUtils::TypeToScore(b->idx()) == m.score &&
                                                 face->label == Block::GetBlockName(b->idx())});
    }
  };
  ASSERT_NE(rig.Shoot(0, 20), nullptr);
  const XMGet& get = *wall.LastGet();
  listen();
  for (int f = 0; f < 6000 && rig.merged == 0; ++f) {
    rig.world.Frame(1.0f / 120);
    listen();
  }
  ASSERT_EQ(rig.merged, 1);
  // The landing's own merge, then one a pass, at the centre of each, counted 1, 2, 3 ...
  std::vector<Seen> want{{XMUtils::TypeToScore(get.toType), 1, get.index, true}};
  int pass = 1;
  for (const XMMergeFill& step : get.wallList)
    for (const XMMerge& p : step.xMMerges) {
      if (p.mergeList.empty()) continue;
      ++pass;
      for (const XMMarkList& merge : p.mergeList)
        want.push_back({XMUtils::TypeToScore(merge.front().type), pass, merge.front().from, true});
    }
  ASSERT_GE(want.size(), 10u);
  ASSERT_EQ(seen.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].score, want[i].score);
    EXPECT_EQ(seen[i].pass, want[i].pass);
    EXPECT_EQ(seen[i].cell, want[i].cell);
    EXPECT_TRUE(seen[i].showsIt) << "the score shows with the value, not before or after it";
  }
}

TEST(WallReplay, ACellThatLostItsBlockIsSkippedAndTheViewSetRightAtTheEnd) {
  // Tests that use Quiet leave logging off, so it is switched on here for the sink to collect the
  // errors that the cases look for.
  Logger::isOn(true);
  std::vector<std::string> errors;
  Logger::SetSink([&](Logger::Level l, std::string_view t) {
    if (l == Logger::Level::Error) errors.emplace_back(t);
  });
  struct Case {
    const char* name;
    int fire;
    int target;
    std::vector<int> lost;  // cells whose view block goes missing before the hit
  };
  const Case cases[] = {
      {"bomb with nothing left to shrink but the landing block", Def::BLOCK_TYPE_BOMB, 7, {0, 1, 2, 6, 7, 8, 12, 13, 14}},
      {"double without its cell", Def::BLOCK_TYPE_DOUBLE, 2, {2}},
      {"brick without the hit brick", Def::BLOCK_TYPE_BRICK, 3, {3}},
      {"refill without the blocks that rise", 5, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"fall without the falling block", Def::BLOCK_TYPE_BOMB, 1, {12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    WallRig rig;
    Wall& wall = rig.Build(Rows({{0, 1, 2, 10003, 4, 5}, {1, 2, 3, 4, 5, 0}, {2, 3, 4}}));
    for (int i : c.lost) {
      // A reference to the wall's own slot, so setting it to null really empties the cell while
      // the model still holds a value. The block is hidden first, and it isn't handed to the pool:
      // the closing check wants pool and grid to add up to all blocks, so the final sync has to
      // recover it.
      Block*& slot = WallTestAccess::Slot(wall, i);
      slot->node().SetActive(false);
      slot = nullptr;
    }
    ASSERT_NE(rig.Shoot(c.fire, c.target), nullptr);
    rig.RunUntilMerged(30);
    EXPECT_EQ(rig.merged, 1) << "the replay hung";
    // The opposite of the random runs: here the final sync must have had something to put right.
    EXPECT_GT(wall.LastSyncFixes(), 0);
    EXPECT_TRUE(ViewEqualsModel(wall));
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.find("has no block") != std::string::npos; }));
  }
  Logger::SetSink({});
  Logger::isOn(false);
}

TEST(WallReplay, AKickedCoinsCounterMovesWhenItsTrailArrives) {
  WallRig rig;
  Wall& wall = rig.Build(Rows({{10001, 1, 2, 3, 4, 5}}));
  ASSERT_NE(rig.Shoot(0, 0), nullptr);
  ASSERT_EQ(wall.LastGet()->ftype, XMFType::KICK_COIN);
  EXPECT_EQ(XMEarnHit(*wall.LastGet(), nullptr).coins, 1);
  EXPECT_EQ(rig.host.coinEffects, 0);
  rig.RunUntilMerged();
  rig.Advance(3);
  EXPECT_EQ(rig.host.coinEffects, 1);
}

TEST(WallReplay, AKickedQuestionShowsItsRewardAfterTheSlideBeforeAnyMerge) {
  WallRig rig;
  rig.host.holdDialogs = true;
  Wall& wall = rig.Build(Rows({{10002, 1, 2, 3, 4, 5}}));
  ASSERT_NE(rig.Shoot(0, 0), nullptr);
  ASSERT_EQ(wall.LastGet()->ftype, XMFType::KICK_QUESTION);
  rig.Advance(Block::MERGE_TIME - 0.01);
  EXPECT_FALSE(rig.host.Open());
  rig.Advance(0.02);
  ASSERT_TRUE(rig.host.Open());
  EXPECT_EQ(rig.host.queued, (std::vector<XMReward>{{true, 10002, 10002, 0}}));
  rig.host.Close();
  rig.RunUntilMerged();
  EXPECT_EQ(rig.merged, 1);
}

}  // namespace

namespace {

// A double that makes a 4096 clears the wall like any other clear: its coins pay and
// fly, its questions show their rewards.
TEST(WallReplay, ADoublesClearPaysItsCoinsAndQuestions) {
  WallRig rig;
  Wall& wall = rig.Build(Rows({{10, 10001, 10002, 3, 4, 5}, {10001, 2}}), 10);
  const XMGet* m = rig.Shoot(Def::BLOCK_TYPE_DOUBLE, 0);
  ASSERT_NE(m, nullptr);
  const XMGet& get = *m;
  ASSERT_EQ(get.ftype, XMFType::DOUBLE_NOR);
  ASSERT_EQ(get.toType, 11);
  ASSERT_EQ(get.getList.size(), 8u);
  EXPECT_EQ(XMEarnHit(get, nullptr).coins, 2);
  rig.RunUntilMerged();
  EXPECT_EQ(Questions(rig.host.shown), 1);
  rig.Advance(3);
  EXPECT_EQ(rig.host.coinEffects, 2);
  EXPECT_TRUE(ViewEqualsModel(wall));
}

}  // namespace
