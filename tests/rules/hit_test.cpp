#include <gtest/gtest.h>

#include <climits>

#include "grid_fixture.h"

namespace {

using K = XMFType;
using F = XMFMark;

TEST_F(GridTest, KindOfHitByFiredTypeAndTarget) {
  // Columns: empty, coin, question, brick, real brick, same type (3), other (4), type 12.
  const std::vector<int> targets{E, COIN, QU, BR, RB, 3, 4, 12};
  struct Row { int fired; std::vector<K> kinds; };
  // Kinds stand in the order of targets. Types 10101 and 10104 treat all eight targets alike, real
  // bricks included; the other rows rebound from a real brick. A plain brick stops normal blocks
  // and 10106, but not another brick.
  const Row table[] = {
      {BR, {K::ELIMATE_NOR, K::ELIMATE_COIN, K::ELIMATE_QUESTION, K::ELIMATE_BRICK, K::REBOUND, K::ELIMATE_NOR,
            K::ELIMATE_NOR, K::ELIMATE_NOR}},
      {10101, std::vector<K>(8, K::BOMB)},
      {10102, {K::HORIZENTAL, K::HORIZENTAL, K::HORIZENTAL, K::HORIZENTAL, K::REBOUND, K::HORIZENTAL,
               K::HORIZENTAL, K::HORIZENTAL}},
      {10103, {K::VERTICAL, K::VERTICAL, K::VERTICAL, K::VERTICAL, K::REBOUND, K::VERTICAL, K::VERTICAL,
               K::VERTICAL}},
      {10104, std::vector<K>(8, K::CLEAR)},
      {10106, {K::ELIMATE_EMPTY, K::ELIMATE_COIN, K::ELIMATE_QUESTION, K::REBOUND, K::REBOUND, K::DOUBLE_NOR,
               K::DOUBLE_NOR, K::DOUBLE_NOR}},
      {3, {K::KICK_EMPTY, K::KICK_COIN, K::KICK_QUESTION, K::REBOUND, K::REBOUND, K::MERGE, K::KICK_NOR,
           K::KICK_NOR}},
      // Type 12 is not normal: meeting its own type is not a merge.
      {12, {K::KICK_EMPTY, K::KICK_COIN, K::KICK_QUESTION, K::REBOUND, K::REBOUND, K::KICK_NOR, K::KICK_NOR,
            K::KICK_NOR}},
  };
  for (const Row& row : table) {
    for (std::size_t i = 0; i < targets.size(); ++i) {
      ScriptedRandom r(std::vector<int>(12, 0));
      // A fresh grid for each pair, because a hit changes the wall.
      XMGrid g(9, 6, 0, 5, &r);
      // The target at index 6 rests on a full row, so even the empty one is a landing place right
      // above a block and nothing has to fall before the hit.
      g.generate(rows({{1, 2, 1, 2, 1, 2}, {targets[i]}}), 0);
      EXPECT_EQ(g.OnGet(row.fired, 6).ftype, row.kinds[i]) << row.fired << " at " << targets[i];
    }
  }
}

struct HitCase {
  const char* name;
  std::vector<int> before;
  int fired;
  int index;
  K kind;
  // Its meaning depends on the kind: the resulting type for a merge, kick or double, the type that
  // stood in the cell for a rebound, bomb, line or clear, and -1 when the ELIMATE kinds leave the
  // cell empty.
  int toType;
  // The blocks the hit reports as removed, compared in order. A merge, a kick and a brick on a
  // brick report none, even though the last one does empty its cell.
  std::vector<F> getList;
  std::vector<int> after;  // after the coin refill (and any merges)
};

class HitTest : public GridTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, ResolvesTheHit) {
  const HitCase& c = GetParam();
  load(c.before);
  // Six zeros, one for each new cell: while IDLE the picker turns a 0 into a coin. Coins do not
  // merge, so the new row leaves the result above it readable.
  random.Push(coinRefill());
  const XMGet get = grid.OnGet(c.fired, c.index);
  EXPECT_EQ(get.ftype, c.kind);
  EXPECT_EQ(get.type, c.fired);
  EXPECT_EQ(get.index, c.index);
  EXPECT_EQ(get.toType, c.toType);
  EXPECT_EQ(get.getList, c.getList);
  // One refill for the hit, even if it cleared the whole wall.
  EXPECT_EQ(get.FillCnt(), 1);
  EXPECT_EQ(grid.gridType, c.after);
}

const int C = COIN;

// In the kick into an empty cell, the 2 aimed at index 13 falls to 7, merges with the 2 below into
// a 3, then with the neighbouring 3 into a 4; toType stays 2 because it describes the hit alone.
// The list order differs by kind: a vertical shot goes up from the hit cell and then down, a clear
// puts the hit cell last, and a double on a 10 puts it first, already as 11, with real bricks at
// the end. A bomb takes the cells around its target, cut off at the wall's edges.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HitTest,
    ::testing::Values(
        HitCase{"merge then merge again", rows({{3, 4}}), 3, 0, K::MERGE, 4, {}, rows({{C, C, C, C, C, C}, {5}})},
        HitCase{"kick takes the place", rows({{3, 1}}), 2, 0, K::KICK_NOR, 2, {}, rows({{C, C, C, C, C, C}, {2, 1}})},
        HitCase{"kick empty falls first and merges", rows({{3, 2}}), 2, 13, K::KICK_EMPTY, 2, {},
                rows({{C, C, C, C, C, C}, {E, 4}})},
        HitCase{"kick a coin", rows({{C}}), 0, 0, K::KICK_COIN, 0, {}, rows({{C, C, C, C, C, C}, {0}})},
        HitCase{"normal rebounds off a brick", rows({{BR, 1}}), 1, 0, K::REBOUND, BR, {},
                rows({{C, C, C, C, C, C}, {BR, 1}})},
        HitCase{"normal rebounds off a real brick", rows({{RB}}), 4, 0, K::REBOUND, RB, {},
                rows({{C, C, C, C, C, C}, {RB}})},
        HitCase{"brick into an empty cell", rows({{1}}), BR, 8, K::ELIMATE_NOR, -1, {},
                rows({{C, C, C, C, C, C}, {1}})},
        HitCase{"brick removes a block", rows({{1}, {2}}), BR, 0, K::ELIMATE_NOR, -1,
                {F(K::ELIMATE_NOR, 1, -1, 0)}, rows({{C, C, C, C, C, C}, {2}})},
        HitCase{"brick on brick", rows({{BR}}), BR, 0, K::ELIMATE_BRICK, -1, {}, rows({{C, C, C, C, C, C}})},
        HitCase{"double on a question", rows({{QU}}), 10106, 0, K::ELIMATE_QUESTION, -1,
                {F(K::ELIMATE_QUESTION, QU, -1, 0)}, rows({{C, C, C, C, C, C}})},
        HitCase{"double into an empty cell", rows({{1}}), 10106, 1, K::ELIMATE_EMPTY, -1, {},
                rows({{C, C, C, C, C, C}, {1}})},
        HitCase{"double raises one step", rows({{4, 1}}), 10106, 0, K::DOUBLE_NOR, 5, {},
                rows({{C, C, C, C, C, C}, {5, 1}})},
        HitCase{"double on a 2048 clears the wall", rows({{1, 10, RB}, {2}}), 10106, 1, K::DOUBLE_NOR, 11,
                {F(K::DOUBLE_NOR, 11, -1, 1), F(K::DOUBLE_NOR, 1, -1, 0), F(K::DOUBLE_NOR, 2, -1, 6),
                 F(K::DOUBLE_NOR, RB, -1, 2)},
                rows({{C, C, C, C, C, C}})},
        HitCase{"double on a type above 4096 makes a 4096", rows({{12}}), 10106, 0, K::DOUBLE_NOR, 11,
                {F(K::DOUBLE_NOR, 11, -1, 0)}, rows({{C, C, C, C, C, C}})},
        HitCase{"double on the largest int does not overflow", rows({{INT_MAX}}), 10106, 0, K::DOUBLE_NOR, 11,
                {F(K::DOUBLE_NOR, 11, -1, 0)}, rows({{C, C, C, C, C, C}})},
        HitCase{"bomb in a corner spares real bricks, which fall", rows({{1, 2, 3}, {RB, 4, 5}, {0}}), 10101, 0, K::BOMB, 1,
                {F(K::BOMB, 1, -1, 0), F(K::BOMB, 2, -1, 1), F(K::BOMB, 4, -1, 7)},
                rows({{C, C, C, C, C, C}, {RB, E, 3}, {0, E, 5}})},
        HitCase{"horizontal stops at real bricks", rows({{0, RB, 2, 3, RB, 5}, {1, 2, E, 4}}), 10102, 2,
                K::HORIZENTAL, 2, {F(K::HORIZENTAL, 2, -1, 2), F(K::HORIZENTAL, 3, -1, 3)},
                rows({{C, C, C, C, C, C}, {0, RB, E, 4, RB, 5}, {1, 2}})},
        HitCase{"horizontal skips gaps", rows({{0, 1, 2}, {3, E, 5}}), 10102, 8, K::HORIZENTAL, 5,
                {F(K::HORIZENTAL, 5, -1, 8), F(K::HORIZENTAL, 3, -1, 6)}, rows({{C, C, C, C, C, C}, {0, 1, 2}})},
        HitCase{"vertical above the stack clears downwards", rows({{0, 1}, {RB}, {2}, {3}}), 10103, 30,
                K::VERTICAL, -1, {F(K::VERTICAL, 3, -1, 18), F(K::VERTICAL, 2, -1, 12)},
                rows({{C, C, C, C, C, C}, {0, 1}, {RB}})},
        HitCase{"vertical in the stack", rows({{0}, {1}, {2}, {3}}), 10103, 6, K::VERTICAL, 1,
                {F(K::VERTICAL, 1, -1, 6), F(K::VERTICAL, 2, -1, 12), F(K::VERTICAL, 3, -1, 18),
                 F(K::VERTICAL, 0, -1, 0)},
                rows({{C, C, C, C, C, C}})},
        HitCase{"clear takes real bricks too", rows({{RB, 1}, {2}}), 10104, 1, K::CLEAR, 1,
                {F(K::CLEAR, RB, -1, 0), F(K::CLEAR, 2, -1, 6), F(K::CLEAR, 1, -1, 1)},
                rows({{C, C, C, C, C, C}})}),
    [](const auto& info) {
      // Test names may hold just letters, digits and underscores and must differ, so two case
      // names must not become equal once their other characters are replaced.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(GridTest, DoubleOnA1024StartsRealBrickGeneration) {
  load(rows({{9, 1}}));
  random.Push({99, 0, 0, 0, 0, 0, 0});  // first column draws the 1 % chance: missed, then a coin
  random.Push(std::vector<int>(10, 1));  // the rest: miss the 1 %, then a question
  grid.OnGet(10106, 0);
  // Doubling the 9 gives 10, and reaching that type by a double counts as much as reaching it by a
  // merge.
  EXPECT_EQ(grid.genRealBrickState, GenRealBrickState::GENING);
  EXPECT_EQ(random.calls.front(), (std::pair<int, int>{0, 100}));
}

TEST_F(GridTest, DoubleMakingA2048BreaksBothRealBricks) {
  // Loading with 9 as the highest type puts the grid in GENING, and both real bricks are counted.
  load(rows({{9, RB}, {RB}}), 9);
  random.Push(std::vector<int>(12, 1));  // while GENING: miss the 1 %, then a question
  const XMGet get = grid.OnGet(10106, 0);
  EXPECT_EQ(get.toType, 10);
  // The bricks are listed from the higher index down, and the doubled cell is not among them since
  // it stays in the wall as a 10.
  EXPECT_EQ(get.getList, (std::vector<F>{F(K::DOUBLE_NOR, RB, -1, 6), F(K::DOUBLE_NOR, RB, -1, 1)}));
  EXPECT_EQ(grid.RealBrickCnt(), 0);
  EXPECT_EQ(grid.MaxTypeGot(), 10);
}

TEST_F(GridTest, HitOutsideTheGridChangesNothing) {
  load(rows({{1, 2}}));
  for (int index : {-1, 54, INT_MAX, INT_MIN}) {
    // An index outside the wall is answered with a rebound and one log line, without a refill or a
    // draw; an empty wallList tells callers that there is nothing to play back.
    const XMGet get = grid.OnGet(3, index);
    EXPECT_EQ(get.ftype, K::REBOUND);
    EXPECT_TRUE(get.wallList.empty());
  }
  EXPECT_EQ(grid.gridType, rows({{1, 2}}));
  EXPECT_EQ(random.Used(), 0u);
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(GridTest, ReachStopsBeforeTheSecondStage) {
  std::vector<int> cells(54, E);
  // Alternating 0 and 1 keeps the column from merging and shrinking.
  for (int row = 0; row < 8; ++row) cells[row * 6] = row % 2;  // column 0 eight high
  load(cells);
  random.Push(coinRefill());
  // The brick meets an empty cell and removes nothing. The refill then lifts the column from eight
  // to nine, the full height, which ends the settling after its first stage.
  const XMGet get = grid.OnGet(BR, 1);
  EXPECT_TRUE(get.Reach());
  EXPECT_EQ(get.wallList.size(), 1u);
}

}  // namespace

namespace {

// A block aimed into the air comes to rest on its column's stack; only blocks that land
// in an empty cell fall, every other hit acts where it is aimed.
TEST_F(GridTest, LandingCellIsWhereAFallingBlockComesToRest) {
  load(rows({{1, 2, 3, 4, 5, RB}, {2, E, 4, 5, 1, E}, {3, E, 5}}));
  struct Case { int fired, aimed, lands; };
  const Case cases[] = {
      {3, 6 * 7 + 0, 18},  // high above column 0: on its third block
      {3, 6 * 2 + 1, 7},   // column 1 is one high
      {3, 6 * 3 + 2, 18 + 2},
      {3, 6 * 8 + 5, 6 + 5},  // on the real brick
      {3, 2, 2},           // a block is there: it is hit where it stands
      {3, 12, 12},
      {BR, 6 * 7, 6 * 7},  // a brick, a bomb, a line clearer or a double act where aimed
      {10101, 6 * 7 + 1, 6 * 7 + 1},
      {10102, 6 * 5 + 1, 6 * 5 + 1},
      {10103, 6 * 5 + 1, 6 * 5 + 1},
      {10104, 6 * 5 + 1, 6 * 5 + 1},
      {10106, 6 * 5 + 1, 6 * 5 + 1},
      {3, -1, -1},  // outside the grid: as it is
      {3, 54, 54},
  };
  for (const Case& c : cases) EXPECT_EQ(grid.LandingIndex(c.fired, c.aimed), c.lands) << c.fired << " at " << c.aimed;
}

// Aiming at the resting cell instead of the air above it changes nothing the rules do:
// the same grid, score, merges and end, with the same draws for the refill.
TEST(LandingCell, AHitAtTheRestingCellSettlesAsOneInTheAirAbove) {
  const std::vector<int> walls[] = {
      rows({{1, 2, 1, 2, 1, 2}, {3, 4, 3, 4, 3, 4}, {5}}),
      rows({{0, 0, 1, 1, 2, 2}, {1}, {1}}),  // a fallen 1 merges with the column's top
      rows({{4, 3, 2, 1, 0, 5}, {4, 3, 2, 1, 0}, {4, 3, 2, 1}, {4, 3, 2}, {4, 3}, {4}}),
  };
  for (const auto& wall : walls) {
    for (int fired = 0; fired <= 5; ++fired) {
      for (int col = 0; col < 6; ++col) {
        SystemRandom ra(11u), rb(11u);
        XMGrid a(9, 6, 0, 5, &ra), b(9, 6, 0, 5, &rb);
        a.generate(wall, 0);
        b.generate(wall, 0);
        const int air = 6 * 7 + col;
        const int rest = a.LandingIndex(fired, air);
        ASSERT_LT(rest, air) << "column " << col << " is not seven high";
        const XMGet ga = a.OnGet(fired, air), gb = b.OnGet(fired, rest);
        SCOPED_TRACE(testing::Message() << "type " << fired << ", column " << col);
        EXPECT_EQ(a.gridType, b.gridType);
        EXPECT_EQ(ga.Score(), gb.Score());
        EXPECT_EQ(ga.MergeCnt(), gb.MergeCnt());
        EXPECT_EQ(ga.Reach(), gb.Reach());
        EXPECT_EQ(a.MaxTypeGot(), b.MaxTypeGot());
      }
    }
  }
}

}  // namespace
