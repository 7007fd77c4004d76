/*
 * Scripted walls run through single checks, whole passes, hits, refills and revives, and the
 * returned marks are compared with the cells left behind. The wall's 54 cells are numbered column
 * + 6 * row; blocks fall towards row 0, and a refill enters from below it. CheckSequence merges
 * one group and leaves its cells OPER, while CheckSequences works through a list of cells and then
 * lets blocks fall. OnGet applies a hit, then repeats passes and refills. Draws must be pushed
 * before the call that consumes them.
 */
#include <gtest/gtest.h>

#include "grid_fixture.h"

namespace {

using M = XMMark;
// A mark reads M(kind, type, from, to); the MOVE of a block absorbed by a centre carries type -1.
constexpr MarkType CENTER = MarkType::CENTER, MOVE = MarkType::MOVE, FALL = MarkType::FALL,
                   FILL = MarkType::FILL, CLEAR = MarkType::CLEAR, ELIM = MarkType::ELIMATE;

TEST_F(GridTest, RowMergesIntoTheCheckedCell) {
  load(rows({{0, 0, 0, 3, 2, 1}}));
  const XMMerge pass = grid.CheckSequences({1});
  ASSERT_EQ(pass.mergeList.size(), 1u);
  EXPECT_EQ(pass.mergeList[0], (XMMarkList{M(CENTER, 2, 1, 1), M(MOVE, -1, 0, 1), M(MOVE, -1, 2, 1)}));
  // A block of type t scores 2^(t+1). Three 0s merge into type 0 + 2 = 2, so the score is 2^3 = 8.
  EXPECT_EQ(pass.Score(), 8);
  // The fall closes the gaps: the 8 drops nowhere (row 0), the cells 0 and 2 stay empty.
  EXPECT_EQ(grid.gridType, rows({{E, 2, E, 3, 2, 1}}));
  EXPECT_EQ(grid.gridState, std::vector<CellState>(54, CellState::NOR));
}

TEST_F(GridTest, ShapesMergeIntoTheirCentre) {
  struct Case {
    const char* name;
    std::vector<int> cells;
    int check;
    int centre;
    int type;
  };
  // The new type is the old one plus the group size minus one, capped at 11: five 3s give 3 + 4 =
  // 7, while seven 9s would give 15. The centre need not be the checked cell: the T is checked at
  // cell 13 but gathers in cell 1, where its row and column cross.
  const Case cases[] = {
      {"column into its bottom cell", rows({{4}, {4}, {4}}), 12, 0, 6},
      {"L into the crossing cell", rows({{3, 3, 3}, {E, E, 3}, {E, E, 3}}), 0, 2, 7},
      {"T from the stem", rows({{2, 2, 2}, {E, 2}, {E, 2}}), 13, 1, 6},
      {"cross from the middle", rows({{E, 1}, {1, 1, 1}, {E, 1}}), 7, 7, 5},
      {"capped at 4096", rows({{9, 9, 9, 9, 9, 9}, {9}}), 0, 0, 11},
  };
  for (const auto& c : cases) {
    XMGrid g(9, 6, 0, 5, &random);
    g.generate(c.cells, 0);
    const XMMarkList marks = g.CheckSequence(c.check);
    ASSERT_FALSE(marks.empty()) << c.name;
    EXPECT_EQ(marks[0], M(CENTER, c.type, c.centre, c.centre)) << c.name;
    EXPECT_EQ(g[c.centre], c.type) << c.name;
    EXPECT_EQ(g.gridState[c.centre], CellState::OPER) << c.name;
    for (std::size_t i = 1; i < marks.size(); ++i) {
      EXPECT_EQ(marks[i].markType, MOVE) << c.name;
      EXPECT_EQ(marks[i].to, c.centre) << c.name;
      EXPECT_EQ(g[marks[i].from], E) << c.name;
    }
  }
}

TEST_F(GridTest, MergedCellsNeitherStartNorJoinAnotherMergeInTheSamePass) {
  load(rows({{1, 1, 2, 2}}));
  grid.CheckSequence(0);                   // 1,1 -> a 2 at cell 0, cell 1 OPER
  EXPECT_TRUE(grid.CheckSequence(0).empty());  // the centre is OPER
  EXPECT_TRUE(grid.CheckSequence(1).empty());
  const XMMarkList next = grid.CheckSequence(2);  // the new 2 at cell 0 is not a partner
  EXPECT_EQ(next, (XMMarkList{M(CENTER, 3, 2, 2), M(MOVE, -1, 3, 2)}));
}

TEST_F(GridTest, TwoTenTwentyFoursMakeA2048ThatBreaksRealBricks) {
  load(rows({{9, 9, RB, 1}, {2, RB}}), 9);
  const XMMerge pass = grid.CheckSequences({0});
  EXPECT_EQ(pass.Score(), 2048);
  // Bricks are listed column by column, so cell 7 (column 1) comes before cell 2 (column 2).
  // Breaking them adds nothing to the 2048.
  EXPECT_EQ(pass.RBClearList(), (XMMarkList{M(ELIM, RB, 7, 7), M(ELIM, RB, 2, 2)}));
  EXPECT_EQ(grid.RealBrickCnt(), 0);
  EXPECT_EQ(grid.MaxTypeGot(), 10);
  EXPECT_EQ(grid.genRealBrickState, GenRealBrickState::GENING);
  EXPECT_EQ(grid.gridType, rows({{10, E, E, 1}, {2}}));
}

TEST_F(GridTest, A4096ClearsEverythingAndScoresEveryNormalBlock) {
  load(rows({{10, 9, RB, 3, COIN}, {1}}), 10);
  random.Push(normalRefill({0, 1, 2, 3, 4, 5}));
  const XMGet get = grid.OnGet(9, 1);  // 9 on 9 makes a 10, which meets the 10 beside it
  EXPECT_EQ(get.ftype, XMFType::MERGE);
  ASSERT_EQ(get.wallList.size(), 1u);
  const XMMerge& pass = get.wallList[0].xMMerges.at(0);
  EXPECT_EQ(pass.mergeList[0], (XMMarkList{M(CENTER, 11, 1, 1), M(MOVE, -1, 0, 1)}));
  ASSERT_EQ(pass.clearList.size(), 1u);
  EXPECT_EQ(pass.clearList[0], (XMMarkList{M(CLEAR, 11, 1, 1), M(ELIM, 1, 6, 6), M(ELIM, RB, 2, 2),
                                           M(ELIM, 3, 3, 3), M(ELIM, COIN, 4, 4)}));
  // The merge gives 4096, then the clear counts the 11 again and adds 2^2 for the 1 and 2^4 for
  // the 3. The real brick and the coin score nothing, nor does the 9-on-9 hit itself.
  EXPECT_EQ(pass.Score(), 4096 + 4096 + 4 + 16);
  EXPECT_EQ(get.Score(), pass.Score());
  EXPECT_EQ(grid.genRealBrickState, GenRealBrickState::IDLE);
  EXPECT_EQ(grid.MaxTypeGot(), 0);
  EXPECT_EQ(grid.RealBrickCnt(), 0);
  EXPECT_EQ(grid.gridType, rows({{0, 1, 2, 3, 4, 5}}));
  EXPECT_EQ(get.wallList[0].FillList().size(), 6u);
}

TEST_F(GridTest, AFallingCentreIsCheckedAgainAtBothCells) {
  load(rows({{3, 3, 5}, {E, 2, 2}}));
  // Cell 0 makes a 4 and empties cell 1, then cell 7 makes a 3 that drops into the gap. The check
  // list therefore names both the landing cell 1 and the old cell 7.
  XMMerge pass = grid.CheckSequences({0, 7});
  EXPECT_EQ(pass.mergeList[1][0], M(CENTER, 3, 7, 7));  // names the cell it was made in
  EXPECT_EQ(pass.FallList(), (XMMarkList{M(FALL, 3, 7, 1)}));
  EXPECT_EQ(pass.CheckList(), (XMMarkList{M(FALL, 3, 7, 1), M(CENTER, 4, 0, 0), M(CENTER, 3, 7, 7)}));
  EXPECT_EQ(grid.gridType, rows({{4, 3, 5}}));
}

TEST_F(GridTest, ChainsRunUntilNothingMergesThenTheRefillIsChecked) {
  // 1 on 1 makes a 2, which takes the 2 beside it (-> 3); the 3 above falls next to it
  // (-> 4), and that 4 meets the 4 in row 0 (-> 5).
  load(rows({{1, 2, 4}, {E, 3}}));
  // The refill's 5 below the risen 5 merges in a second stage, which makes no refill.
  random.Push({0, 99, 5, 0, 0, 0, 0});
  // In the queued draws a 0 makes a coin at once, while 99 leads to a normal block whose type is
  // the next draw. Column 1 gets the 5 and the other five columns get coins.
  const XMGet get = grid.OnGet(1, 0);
  EXPECT_EQ(get.toType, 2);
  EXPECT_EQ(get.MergeCnt(), 4);
  EXPECT_EQ(get.Score(), 16 + 32 + 64 + 128);
  EXPECT_EQ(get.FillCnt(), 1);
  ASSERT_EQ(get.wallList.size(), 2u);
  EXPECT_EQ(get.wallList[0].xMMerges.size(), 3u);
  EXPECT_TRUE(get.wallList[0].hasFill());
  EXPECT_FALSE(get.wallList[1].hasFill());
  EXPECT_EQ(get.wallList[1].xMMerges[0].mergeList[0], (XMMarkList{M(CENTER, 6, 1, 1), M(MOVE, -1, 7, 1)}));
  EXPECT_FALSE(get.Reach());
  EXPECT_EQ(grid.gridType, rows({{COIN, 6, COIN, COIN, COIN, COIN}}));
}

TEST_F(GridTest, RefillRaisesEveryColumnByOneRow) {
  std::vector<int> cells = rows({{0, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 0}, {0, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 0}});
  load(cells);
  random.Push(coinRefill());
  bool reach = true;
  const XMMarkList marks = grid.Fill(true, reach);
  EXPECT_FALSE(reach);
  // 24 raised blocks and 6 new ones. A new block starts one row below the wall, so column 0's
  // comes from -6 and column 5's from -1.
  ASSERT_EQ(marks.size(), 30u);
  EXPECT_EQ(marks[0], M(FILL, 1, 18, 24));  // column 0, top block first
  EXPECT_EQ(marks[4], M(FILL, COIN, -6, 0));
  EXPECT_EQ(marks[29], M(FILL, COIN, -1, 5));
  for (int i = 6; i < 30; ++i) EXPECT_EQ(grid[i], cells[i - 6]) << i;

  load(rows({{1}, {2}, {1}, {2}, {1}, {2}, {1}, {2}}));  // column 0 eight high
  random.Push(coinRefill());
  grid.Fill(true, reach);
  // Eight blocks become nine, which occupies the top row, so reach turns true.
  EXPECT_TRUE(reach);
  EXPECT_EQ(grid[48], 2);
}

TEST_F(GridTest, RefillNeverPushesAFullColumnOutOfTheGrid) {
  std::vector<int> cells(54, E);
  for (int row = 0; row < 9; ++row) cells[row * 6] = row % 2 ? 10003 : 10001;  // column 0 full
  cells[1] = 4;
  load(cells);
  random.Push(std::vector<int>(5, 0));  // five new blocks: columns 1 to 5
  bool reach = false;
  const XMMarkList marks = grid.Fill(true, reach);
  EXPECT_TRUE(reach);
  // One mark lifts the 4 from cell 1 to cell 7 and five are new blocks; the full column is skipped
  // and takes no draw.
  EXPECT_EQ(marks.size(), 6u);
  for (int row = 0; row < 9; ++row) EXPECT_EQ(grid[row * 6], cells[row * 6]) << row;  // nothing lost
  EXPECT_EQ(grid[7], 4);
  EXPECT_EQ(random.Used(), 5u);
}

TEST_F(GridTest, NeighbouringNewBlocksDiffer) {
  load(rows({}));
  // 5 then 5 wraps to 0; then 0 drawn again beside that 0 becomes 1; coins may touch.
  random.Push({99, 5, 99, 5, 99, 0, 0, 0, 99, 3});
  // A repeated type is stepped up, not drawn again: four normal blocks at two draws each and two
  // coins at one use up the ten draws.
  bool reach = false;
  grid.Fill(true, reach);
  EXPECT_EQ(grid.gridType, rows({{5, 0, 1, COIN, COIN, 3}}));
}

TEST_F(GridTest, GuideFillTypesReplaceTheDraw) {
  load(rows({}));
  grid.SetFillTypeSource([](int col) { return col == 2 ? -1 : col; });
  // Column 2 draws: a 1 drawn after the guide's 1 is kept (the guide's type is not "last").
  random.Push({99, 1});
  bool reach = false;
  grid.Fill(true, reach);
  EXPECT_EQ(grid.gridType, rows({{0, 1, 1, 3, 4, 5}}));
  EXPECT_EQ(random.Used(), 2u);
}

TEST_F(GridTest, ReviveEmptiesEveryRowButTheBottom) {
  std::vector<int> cells(54, 2);
  cells[0] = RB;
  cells[30] = RB;
  cells[31] = RB;
  cells[40] = RB;
  load(cells, 10);
  grid._clearRealBrickState();  // count below the bricks standing: the revive must not go negative
  grid.setType(0, RB);
  const XMMarkList marks = grid.Revive();
  EXPECT_EQ(marks.size(), 48u);
  EXPECT_EQ(marks[0], M(ELIM, 2, 6, 6));  // column 0 bottom to top
  EXPECT_EQ(marks[1], M(ELIM, 2, 12, 12));
  EXPECT_EQ(grid.RealBrickCnt(), 0);
  // The bricks at cells 30, 31 and 40 are removed while the count is 0, and each adds a log line.
  // The brick in cell 0 stays, although the count ends at 0.
  EXPECT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], "XMGrid.Revive _realBrickCnt: -1 should >= 0");
  EXPECT_EQ(grid.gridType, rows({{RB, 2, 2, 2, 2, 2}}));
}

TEST_F(GridTest, ReviveLowersTheRealBrickCount) {
  load(rows({{RB, 1}, {2, RB}}));
  grid.Revive();
  EXPECT_EQ(grid.RealBrickCnt(), 1);
  EXPECT_TRUE(log.empty());
}

}  // namespace
