// The rules fuzzer's decoded input: bytes become walls and shots of play, and the seed
// corpus decodes to what it was made from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "rules_fuzz_input.h"
#include "rules_fuzz_seeds.h"

namespace {

using namespace rules_fuzz;

// Checks decode, encode and aimIndex against the shapes the rules fuzzer relies on. One group of
// tests decodes random bytes and checks that each non-raw result is a legal wall with legal shots;
// another encodes inputs built by playedWall and fromScenario and compares what comes back. The
// helpers settled and sameOps define what counts as a valid wall and as equal play. All randomness
// comes from fixed seeds, so a failure repeats.
bool inTable(const int* table, int n, int code) { return codeIndex(table, n, code) >= 0; }

bool settled(const std::vector<int>& cells) {
  // Each column must be empty from columnTop up to the last row; one block found there fails the
  // whole wall.
  for (int col = 0; col < kCols; ++col)
    for (int row = columnTop(cells, col); row < kRows; ++row)
      if (cells[col + row * kCols] != Def::BLOCK_CELL_NONE) return false;
  return true;
}

bool sameOps(const std::vector<Op>& a, const std::vector<Op>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Op& x, const Op& y) {
    // A revive has no shot, so its fire type and aim are ignored. The row counts only for Row
    // aims, because Top and Above take theirs from the wall. The four-iterator std::equal also
    // rejects lists of different length.
    if (x.revive || y.revive) return x.revive == y.revive;
    return x.fireType == y.fireType && x.aim.kind == y.aim.kind && x.aim.col == y.aim.col &&
           (x.aim.kind != Aim::Kind::Row || x.aim.row == y.aim.row);
  });
}

TEST(RulesFuzzInput, AnyBytesDecodeToASettledWallOfPlayCodesAndLegalShots) {
  SeedStream s(7);
  int decoded = 0;
  for (int n = 0; n < 2000; ++n) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(s.below(200)));
    for (auto& b : bytes) b = static_cast<std::uint8_t>(s.below(256));
    const Input in = decode(bytes);
    // Raw inputs carry no decoded wall or ops to judge; the count below proves that the loop did
    // not skip everything.
    if (in.raw) continue;
    ++decoded;
    EXPECT_GE(in.minType, 0);
    EXPECT_LE(in.maxType, 11);
    if (in.wall) {
      // Must stop the test on failure, since the loops below index the wall by col + row * kCols.
      ASSERT_EQ(in.wall->size(), std::size_t(kCells));
      EXPECT_TRUE(settled(*in.wall));
      for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col) {
          const int t = (*in.wall)[col + row * kCols];
          EXPECT_TRUE(t == Def::BLOCK_CELL_NONE || inTable(kWallCodes, 32, t));
          if (row == kRows - 1) {
            EXPECT_EQ(t, Def::BLOCK_CELL_NONE) << "a wall at the top has already ended";
          }
        }
    }
    for (const Op& op : in.ops) {
      if (op.revive) continue;
      EXPECT_TRUE(inTable(kFireCodes, 20, op.fireType));
      // Without a wall in the input, the aim is resolved against an empty one.
      const int index = aimIndex(op.aim, in.wall.value_or(std::vector<int>(kCells, -1)));
      EXPECT_TRUE(index >= 0 && index < kCells);
    }
  }
  EXPECT_GT(decoded, 0);
}

TEST(RulesFuzzInput, AimsFollowTheWallAsItStands) {
  std::vector<int> cells(kCells, Def::BLOCK_CELL_NONE);
  cells[2] = 3;
  cells[2 + kCols] = 4;  // column 2 holds two blocks
  // Blocks in rows 0 and 1 put Top at row 1, the highest block, and Above at row 2, the first free
  // cell.
  EXPECT_EQ(aimIndex({Aim::Kind::Top, 2, 0}, cells), 2 + kCols);
  EXPECT_EQ(aimIndex({Aim::Kind::Above, 2, 0}, cells), 2 + 2 * kCols);
  EXPECT_EQ(aimIndex({Aim::Kind::Top, 0, 0}, cells), 0) << "an empty column's top is its bottom cell";
  EXPECT_EQ(aimIndex({Aim::Kind::Above, 0, 0}, cells), 0);
  EXPECT_EQ(aimIndex({Aim::Kind::Row, 5, 7}, cells), 5 + 7 * kCols);
  // Filling every row leaves no free cell above, so Above is held at row 7 instead of running off
  // the grid.
  for (int row = 0; row < kRows; ++row) cells[1 + row * kCols] = 1;
  EXPECT_EQ(aimIndex({Aim::Kind::Above, 1, 0}, cells), 1 + 7 * kCols) << "a full column is aimed at its last aimable row";
}

TEST(RulesFuzzInput, PlayedWallsSurviveTheRoundTrip) {
  for (std::uint64_t seed = 0; seed < 40; ++seed) {
    const Input in = playedWall(seed, 60);
    const Input back = decode(encode(in));
    ASSERT_FALSE(back.raw);
    EXPECT_EQ(back.wall, in.wall) << "seed " << seed;
    // Survives exactly because playedWall picks this value from kGot.
    EXPECT_EQ(back.maxTypeGot, in.maxTypeGot);
    EXPECT_EQ(back.seed, in.seed);
    EXPECT_TRUE(sameOps(back.ops, in.ops)) << "seed " << seed;
  }
}

TEST(RulesFuzzInput, ScenarioSeedsKeepTheirOpsAndLegalCells) {
  for (std::uint64_t seed = 0; seed < 200; ++seed) {
    const RandomScenario sc = makeRandomScenario(seed);
    const Input back = decode(encode(fromScenario(sc, 9)));
    ASSERT_FALSE(back.raw);
    EXPECT_EQ(back.log, sc.logOn);
    EXPECT_EQ(back.ops.size(), sc.ops.size());
    for (std::size_t i = 0; i < sc.ops.size() && i < back.ops.size(); ++i) {
      EXPECT_EQ(back.ops[i].revive, sc.ops[i].revive);
      if (sc.ops[i].revive) continue;
      // fromScenario stores each index as a Row aim, so the wall has no say: with six columns,
      // index 20 becomes column 2, row 3, and returns as 2 + 3 * 6 = 20.
      EXPECT_EQ(aimIndex(back.ops[i].aim, std::vector<int>(kCells, -1)), sc.ops[i].index);
      // A fire type outside kFireCodes cannot be held by the encoded form, so only listed ones
      // must match.
      if (inTable(kFireCodes, 20, sc.ops[i].fireType)) {
        EXPECT_EQ(back.ops[i].fireType, sc.ops[i].fireType);
      }
    }
    EXPECT_EQ(back.wall.has_value(), sc.grid.has_value());
    if (!sc.grid) continue;
    // The scenario's legal cells, column by column, in order.
    for (int col = 0; col < kCols; ++col) {
      // Compares the order of codes, not their cells: a code outside kWallCodes is dropped, so
      // blocks above it may sit lower after decoding. The top row is left out because a decoded
      // wall keeps it empty.
      std::vector<int> want, got;
      for (int row = 0; row < kRows - 1; ++row) {
        const int t = (*sc.grid)[col + row * kCols];
        if (t != Def::BLOCK_CELL_NONE && inTable(kWallCodes, 32, t)) want.push_back(t);
        if ((*back.wall)[col + row * kCols] != Def::BLOCK_CELL_NONE) got.push_back((*back.wall)[col + row * kCols]);
      }
      EXPECT_EQ(got, want) << "seed " << seed << " column " << col;
    }
  }
}

TEST(RulesFuzzInput, PlayedWallsAreMidGame) {
  int tall = 0;
  for (std::uint64_t seed = 0; seed < 20; ++seed) {
    const Input in = playedWall(seed, 60);
    ASSERT_TRUE(in.wall);
    EXPECT_TRUE(settled(*in.wall));
    int blocks = 0;
    for (int t : *in.wall) blocks += t != Def::BLOCK_CELL_NONE;
    // One row holds at most kCols blocks, so a larger count means some column is at least two
    // high. Merges can shrink a wall, so one tall wall among the twenty is enough.
    tall += blocks > kCols;
  }
  EXPECT_GT(tall, 0) << "sixty shots build a wall above its first row";
}

}  // namespace
