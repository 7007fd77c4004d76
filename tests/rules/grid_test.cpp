#include <gtest/gtest.h>

#include <climits>

#include "grid_fixture.h"
#include "rules/xm_utils.h"

namespace {

using Calls = std::vector<std::pair<int, int>>;

TEST_F(GridTest, NewWallIsOneRowOfUnequalNeighbours) {
  const std::vector<int> none;
  // A null pointer and an empty list both mean that there is no saved wall.
  for (const std::vector<int>* init : {static_cast<const std::vector<int>*>(nullptr), &none}) {
    ScriptedRandom r({2, 2, 3, 1, 1, 5});
    XMGrid g(9, 6, 0, 5, &r);
    g.generate(init, 0);
    // A draw equal to its left neighbour moves on to the next type without drawing again: 2, 2, 3
    // becomes 2, then 3, then 4 because 3 is now taken. That is why six cells make exactly six
    // calls, with the upper bound 6 exclusive.
    EXPECT_EQ(g.gridType, rows({{2, 3, 4, 1, 2, 5}}));
    EXPECT_EQ(g.genRealBrickState, GenRealBrickState::IDLE);
    EXPECT_EQ(r.calls, Calls(6, {0, 6}));
  }
}

TEST_F(GridTest, WrongLengthGridIsIgnoredAndANewRowDrawn) {
  random.Push({0, 1, 2, 3, 4, 5});
  // One cell short of 54, so none of the 3s are used.
  grid.generate(std::vector<int>(53, 3), 0);
  EXPECT_EQ(grid.gridType, rows({{0, 1, 2, 3, 4, 5}}));
}

TEST_F(GridTest, StoredGridLoadsIntoASmallerGridWithoutOverrun) {
  XMGrid small(8, 6, 0, 5, &random);
  // The list may be longer than the grid: cells 0 to 47 are loaded and the rest dropped, including
  // the real brick at index 48.
  small.generate(rows({{1, 2}, {}, {}, {}, {}, {}, {}, {}, {RB}}), 0);
  EXPECT_EQ(small.gridType.size(), 48u);
  EXPECT_EQ(small[1], 2);
  EXPECT_EQ(small.RealBrickCnt(), 0);  // the brick in row 8 does not fit
}

TEST_F(GridTest, LoadedGridCountsItsRealBricksAndBlocksNewOnes) {
  load(rows({{RB, 1, RB, 2, 3, 4}}), 10);
  EXPECT_EQ(grid.RealBrickCnt(), 2);
  EXPECT_EQ(grid.gridType, rows({{RB, 1, RB, 2, 3, 4}}));
  // With two real bricks standing, no 1 % draw is made: just the picker, then a normal type.
  random.Push({99, 3});
  EXPECT_EQ(grid.GenType(true), 3);
  EXPECT_EQ(random.calls, (Calls{{0, 100}, {0, 6}}));
}

// Just 9 and 10 start the grid in GENING. Type 11 does not, although it is higher, so the test in
// generate cannot be a plain "at least 9".
TEST_F(GridTest, StartStateFollowsTheHighestTypeReached) {
  const std::pair<int, GenRealBrickState> cases[] = {{9, GenRealBrickState::GENING},
                                                      {10, GenRealBrickState::GENING},
                                                      {8, GenRealBrickState::IDLE},
                                                      {11, GenRealBrickState::IDLE}};
  for (const auto& [mt, state] : cases) {
    XMGrid g(9, 6, 0, 5, &random);
    g.generate(rows({{1}}), mt);
    EXPECT_EQ(g.genRealBrickState, state) << mt;
    EXPECT_EQ(g.MaxTypeGot(), mt);
  }
}

// With 0 as the sole type a clash cannot be resolved, so the search has to be bounded: it logs the
// cell and keeps the equal neighbour. The first cell has no left neighbour, hence five lines for
// six cells.
TEST_F(GridTest, SingleTypeRangeGivesUpAfterThreeChangesPerCell) {
  ScriptedRandom r(std::vector<int>(6, 0));
  XMGrid g(9, 6, 0, 0, &r);
  g.generate(nullptr, 0);
  EXPECT_EQ(g.gridType, rows({{0, 0, 0, 0, 0, 0}}));
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[0], "XMGrid.generate loop over times, index (0,1)");
  EXPECT_EQ(log[4], "XMGrid.generate loop over times, index (0,5)");
}

TEST_F(GridTest, IsTypeNeverLeavesTheGrid) {
  load(rows({{1, 2, 3, 4, 5, 0}, {6}}));
  // Asking for -1 outside the wall is false too: a cell beyond the edge does not count as empty.
  EXPECT_FALSE(grid.isType(-1, -1));
  EXPECT_FALSE(grid.isType(54, -1));
  EXPECT_TRUE(grid.isType(6, 6));
  EXPECT_FALSE(grid.isType(0, 6, 6));  // column 6 of row 0 is not cell (0, 1)
  EXPECT_TRUE(grid.isType(1, 0, 6));
  EXPECT_FALSE(grid.isType(-1, 0, -1));
  EXPECT_FALSE(grid.isType(9, 0, -1));
  EXPECT_EQ(grid.index2ColRow(-1), (Vector2Int{5, -1}));
  EXPECT_EQ(grid.index2ColRow(-6), (Vector2Int{0, -1}));
  EXPECT_EQ(grid.ColRow2Index(5, -1), -1);
  // Index 13 is row 2 and index 1 is row 0 of the same column, so the fall is two rows.
  EXPECT_EQ(grid.fallStep(13, 1), 2);
}

// Up to three draws in a fixed order: the real-brick chance while GENING with fewer than two
// standing, then the special picker, then a normal type. In {1, 99, 5} the 1 misses the chance,
// which 0 would hit, 99 asks the picker for a normal type and 5 is that type.
TEST_F(GridTest, GenTypeDrawsInTheStatedOrder) {
  struct Case {
    GenRealBrickState state;
    int realBricks;  // loaded before the draw
    bool hasSpecial;
    std::vector<int> draws;
    int want;
    Calls calls;
  };
  const Case cases[] = {
      {GenRealBrickState::IDLE, 0, false, {4}, 4, {{0, 6}}},
      {GenRealBrickState::IDLE, 0, true, {0}, COIN, {{0, 100}}},
      {GenRealBrickState::IDLE, 0, true, {1}, QU, {{0, 100}}},
      {GenRealBrickState::IDLE, 0, true, {6}, BR, {{0, 100}}},
      {GenRealBrickState::IDLE, 0, true, {7, 2}, 2, {{0, 100}, {0, 6}}},
      {GenRealBrickState::GENING, 0, true, {0}, RB, {{0, 100}}},
      {GenRealBrickState::GENING, 1, true, {0}, RB, {{0, 100}}},
      {GenRealBrickState::GENING, 1, true, {1, 99, 5}, 5, {{0, 100}, {0, 100}, {0, 6}}},
      {GenRealBrickState::GENING, 2, true, {0}, COIN, {{0, 100}}},
  };
  for (const auto& c : cases) {
    ScriptedRandom r(c.draws);
    XMGrid g(9, 6, 0, 5, &r);
    std::vector<int> cells = rows({{1}});
    // Written into the list before loading, so that generate counts them.
    for (int i = 0; i < c.realBricks; ++i) cells[50 + i] = RB;
    g.generate(cells, c.state == GenRealBrickState::GENING ? 9 : 0);
    EXPECT_EQ(g.GenType(c.hasSpecial), c.want);
    EXPECT_EQ(r.calls, c.calls);
    // GenType itself counts a real brick as it returns it, so a caller that discards the result
    // would leave the count too high.
    EXPECT_EQ(g.RealBrickCnt(), c.realBricks + (c.want == RB ? 1 : 0));
  }
}

TEST_F(GridTest, RealBrickCycle) {
  load(rows({{1}}));
  grid._checkCanGenRealBrick(8);
  EXPECT_EQ(grid.genRealBrickState, GenRealBrickState::IDLE);
  grid._checkCanGenRealBrick(9);
  EXPECT_EQ(grid.genRealBrickState, GenRealBrickState::GENING);
  EXPECT_FALSE(grid._checkNeedClearRealBrick(9));
  EXPECT_EQ(grid.MaxTypeGot(), 0);
  // The return value says whether there are bricks to break, but the call also records the 10, so
  // it must be made even when the answer is expected to be false.
  EXPECT_FALSE(grid._checkNeedClearRealBrick(10));  // no real bricks yet, but 2048 is noted
  EXPECT_EQ(grid.MaxTypeGot(), 10);
  random.Push({0});
  EXPECT_EQ(grid.GenType(true), RB);
  EXPECT_TRUE(grid._checkNeedClearRealBrick(10));
  // Clearing sets the count to zero and stays in GENING, so new real bricks may follow; the reset
  // further down ends the cycle and forgets the highest type.
  grid._clearRealBrickState();
  EXPECT_EQ(grid.RealBrickCnt(), 0);
  EXPECT_EQ(grid.genRealBrickState, GenRealBrickState::GENING);
  grid._resetRealBrickState();
  EXPECT_EQ(grid.genRealBrickState, GenRealBrickState::IDLE);
  EXPECT_EQ(grid.MaxTypeGot(), 0);
}

// Ranges the game never gives the grid (max + 1 of 0, min above max, negative types, the
// whole int range) still draw and step the first row without overflow or a division by
// zero: each draw asks for exactly the range given, a repeat steps to (type + 1) mod
// (max + 1) worked out in 64 bits, and with a modulus of 0 it cannot step and keeps the
// repeat (said in the log). Played on, such a grid scores nothing below zero.
TEST_F(GridTest, OddRangesNeverOverflowOrDivideByZero) {
  struct Case {
    int minType, maxType;
    std::vector<int> draws;       // the first row's draws, each pair a repeat
    std::pair<int, int> asked;    // the range every draw asks for
    std::vector<int> row;         // what the first row holds
    std::size_t keptRepeats;      // cells left equal to their left neighbour
  };
  const Case cases[] = {
      {0, -1, {0, 0, 0, 0, 0, 0}, {0, 0}, {0, 0, 0, 0, 0, 0}, 5},
      {5, 2, {5, 5, 5, 5, 5, 5}, {5, 3}, {5, 0, 5, 0, 5, 0}, 0},
      {-3, -2, {-2, -2, -3, -3, -2, -2}, {-3, -1}, {-2, 0, -3, 0, -2, 0}, 0},
      {INT_MIN, INT_MAX, {INT_MAX - 1, INT_MAX - 1, INT_MIN, INT_MIN, 7, 7}, {INT_MIN, INT_MAX},
       {INT_MAX - 1, INT_MAX, INT_MIN, INT_MIN + 1, 7, 8}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.minType) + ".." + std::to_string(c.maxType));
    log.clear();
    ScriptedRandom r(c.draws);
    XMGrid g(9, 6, c.minType, c.maxType, &r);
    g.generate(nullptr, 0);
    EXPECT_EQ(std::vector<int>(g.gridType.begin(), g.gridType.begin() + 6), c.row);
    EXPECT_EQ(std::vector<int>(g.gridType.begin() + 6, g.gridType.end()), std::vector<int>(48, XMGrid::CELL_NONE));
    EXPECT_EQ(r.calls, Calls(6, c.asked));
    EXPECT_EQ(log.size(), c.keptRepeats) << "a kept repeat is logged, nothing else is";

    SystemRandom play(7);
    XMGrid played(9, 6, c.minType, c.maxType, &play);
    played.generate(nullptr, 0);
    for (int i = 0; i < 5; ++i) {
      const XMGet hit = played.OnGet(0, i);
      EXPECT_GE(hit.Score(), 0) << "shot " << i;
      EXPECT_EQ(played.gridType.size(), 54u);
    }
  }
}

TEST_F(GridTest, PrintGridWritesRowsFromTheTop) {
  load(rows({{0, 11, RB, E, 3, 12}, {10003}}));
  grid.printGrid("g", grid.gridType);
  ASSERT_EQ(log.size(), 1u);
  const std::string& s = log[0];
  EXPECT_EQ(s.substr(0, 3), "g:\n");
  // The type is padded to two characters and its text to three; longer ones such as 10105 and 4096
  // simply widen the column.
  EXPECT_NE(s.find("\n 0(  2), 11(4096), 10105(  B), -1(  U),  3( 16), 12(  U), \n"), std::string::npos);
  EXPECT_NE(s.find("10003(  b), -1(  U), "), std::string::npos);
  grid.printGrid("s", grid.gridState);
  EXPECT_NE(log[1].find("NOR), NOR), "), std::string::npos);
  XMGrid::printList("l", {1, 2});
  EXPECT_EQ(log[2], "l: 1,2,");
}

TEST(Texts, MarksAndEnumerationNames) {
  // The mark prints its start and end both as an index and as (column, row); a FILL starts at -6,
  // in the entry row just below the wall.
  EXPECT_EQ(XMMark(MarkType::FILL, 3, -6, 0).ToString(), "FILL:3:-6((0, -1))->0((0, 0))");
  EXPECT_EQ(XMFMark(XMFType::HORIZENTAL, 3, -1, 7).ToString(), "HORIZENTAL:3->-1:7");
  EXPECT_STREQ(ToString(XMFType::ELIMATE_NOR), "ELIMATE_NOR");
  // A number outside the enumeration gives "?" instead of reading past the names.
  EXPECT_STREQ(ToString(static_cast<XMFType>(16)), "?");
  EXPECT_STREQ(ToString(MarkType::ELIMATE), "ELIMATE");
  EXPECT_STREQ(ToString(GenRealBrickState::GENING), "GENING");
  EXPECT_STREQ(ToString(CellState::OPER), "OPER");
  XMMerge m;
  m.AddMerge({XMMark(MarkType::CENTER, 2, 1, 1), XMMark(MarkType::MOVE, -1, 0, 1)});
  m.SetFall({XMMark(MarkType::FALL, 4, 7, 1)});
  EXPECT_EQ(m.ToString(),
            "merge list\n1:CENTER:2:1((1, 0))->1((1, 0)),MOVE:-1:0((0, 0))->1((1, 0)),\n"
            "fall\nFALL:4:7((1, 1))->1((1, 0)),\n");
}

}  // namespace
