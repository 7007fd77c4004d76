// Whatever running game a record holds, hand-written or scrambled, the game screen brings
// it up and plays on from it without a fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "run_tool.h"
#include "save/player_data.h"
#include "save/record_file.h"
#include "tool_output.h"

namespace fs = std::filesystem;

namespace {

// Builds a wall of nine rows of six cells, filled from cell 0 upwards, with -1 for each cell not
// given: {{0}, {1}} sets cells 0 and 6. Cells past the sixth in a row are dropped, and the list
// must have at most nine rows.
std::vector<int> rows(std::initializer_list<std::vector<int>> list) {
  std::vector<int> cells(54, -1);
  int r = 0;
  for (const auto& row : list) {
    for (std::size_t c = 0; c < 6 && c < row.size(); ++c) cells[static_cast<std::size_t>(r * 6) + c] = row[c];
    ++r;
  }
  return cells;
}

// A scrambled game: mostly plausible cells with strange ones among them.
MGame scrambled(std::mt19937& random) {
  // Picks are uniform, so repeating an entry makes it likelier: four of the 30 are -1, and five
  // (12, 99, -7, 10004 and 20000) are types the game does not know.
  static const std::vector<int> cells{-1,    -1,    -1,    -1,    0,     1,     2,     3,     4,     5,     6,    7,
                                      8,     9,     10,    11,    10001, 10002, 10003, 10101, 10102, 10103, 10104, 10105,
                                      10106, 12,    99,    -7,    10004, 20000};
  static const std::vector<int> queue{0, 1, 2, 3, 4, 5, 10001, 10003, 10101, 10102, 10103, 10104, 10106, -3, 50, 12};
  auto pick = [&](const std::vector<int>& from) { return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)]; };
  MGame g;
  // Whole rows are filled from row 0, so a height of 4 fills cells 0 to 23 and leaves the rest
  // empty. Both extremes occur: 0 is an empty wall and 9 a full one.
  const int height = std::uniform_int_distribution<int>(0, 9)(random);
  g.grids.assign(54, -1);
  for (int i = 0; i < height * 6; ++i) g.grids[static_cast<std::size_t>(i)] = pick(cells);
  const int n = std::uniform_int_distribution<int>(0, 6)(random);
  for (int i = 0; i < n; ++i) g.fireNums.push_back(pick(queue));
  g.score = std::uniform_int_distribution<std::int64_t>(0, 1'000'000)(random);
  g.mt = std::uniform_int_distribution<int>(-3, 20)(random);
  g.revive = std::uniform_int_distribution<int>(0, 5)(random);
  // About one game in ten is marked as already over.
  g.end = std::uniform_int_distribution<int>(0, 9)(random) == 0;
  return g;
}

TEST(AutoplayRestore, AnySavedGameComesUpAndPlaysOnWithoutAFault) {
  SKIP_WITHOUT_PROCESSES();
  struct Case {
    std::string name;
    MGame game;
    bool resumes = false;  // a sound game: it must come back as it was
  };
  // Leaves the score, revives and end flag at their defaults, so these rows vary only the wall,
  // the queue and mt.
  auto game = [](std::vector<int> grid, std::vector<int> queue, std::int32_t mt = 0) {
    MGame g;
    g.grids = std::move(grid);
    g.fireNums = std::move(queue);
    g.mt = mt;
    return g;
  };
  // Rows marked true must come back with the very same wall. The others, such as the grids of 3
  // and 70 cells, need only come up and play on, since the game may replace what it cannot use.
  std::vector<Case> cases{
      {"an empty wall", game(std::vector<int>(54, -1), {0, 1, 2}), true},
      {"no queue", game(rows({{0, 1, 2, 3, 4, 5}}), {}), true},
      {"a queue of one", game(rows({{0, 1, 2, 3, 4, 5}}), {3}), true},
      {"props and a long pending queue", game(rows({{0, 1, 2, 3, 4, 5}}), {10101, 10102, 10103, 10104, 1, 2, 3}), true},
      {"a wall one row from the line", game(rows({{0}, {1}, {0}, {1}, {0}, {1}, {0}, {1}}), {2, 3, 4}), true},
      {"a full wall", game(std::vector<int>(54, 3), {3, 3, 3})},
      {"a short grid", game({0, 1, 2}, {1, 2, 3})},
      {"a long grid", game(std::vector<int>(70, 1), {1, 2, 3})},
      {"unknown types", game(rows({{99, -7, 12, 10004, 20000, 5}}), {-3, 50, 12})},
      {"bricks and specials only", game(rows({{10003, 10003, 10001, 10002, 10105, 10106}}), {10003, 10001, 10002})},
      {"a strange highest type", game(rows({{0, 1, 2, 3, 4, 5}}), {0, 1, 2}, 1000), true},
  };
  // The fixed seed gives the same 30 games on each run with the same standard library, so a
  // failing row can be found again by its name. They keep resumes at false because any of them may
  // be unfit to continue.
  std::mt19937 random(77);
  for (int i = 0; i < 30; ++i) cases.push_back({"scrambled " + std::to_string(i), scrambled(random)});

  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TempDir dir("autoplay-restore");
    PlayerData data;
    data.coin = 400;
    data.guided = true;  // a saved game comes after the tutorial
    data.gameData = k.game;
    // The record goes to the path the player reads under its --data-dir, so the child process
    // finds it as if an earlier run had saved it.
    ASSERT_TRUE(SaveRecord(dir.path / "pdf" / "pd.dat", ToJson(data), "test"));
    const ToolRun run = RunTool({"--shots", "4", "--seed", "5", "--quiet", "--data-dir", dir.path.string()});
    ASSERT_FALSE(run.timedOut);
    const auto lines = JsonLines(run.out);
    ASSERT_FALSE(lines.empty()) << "no output, exit " << run.exitCode;
    // The player exits with 1 when a check fails, and its last line then helps to explain why.
    EXPECT_EQ(run.exitCode, 0) << lines.back().dump();
    // Whatever length was stored, the game must come up with its full 54 cells.
    EXPECT_EQ(lines.front()["start"]["grid"].size(), 54u);
    EXPECT_EQ(lines.back()["summary"]["shots"], 4);
    if (k.resumes) {
      EXPECT_EQ(lines.front()["start"]["resumed"], true);
      EXPECT_EQ(lines.front()["start"]["grid"].get<std::vector<int>>(), k.game.grids);
    }
  }
}

// The shot clears the wall; its coin is still on its way to the counter when the next
// block is ready, which is how play goes on, not a counter that lags.
TEST(AutoplayRestore, ACoinStillFlyingWhenTheNextBlockIsReadyIsNoFault) {
  SKIP_WITHOUT_PROCESSES();
  TempDir dir("autoplay-restore");
  PlayerData data;
  data.coin = 0;
  data.guided = true;
  // Two equal blocks beside a special one are the whole wall.
  data.gameData.grids = rows({{11, 11, 10001}});
  ASSERT_TRUE(SaveRecord(dir.path / "pdf" / "pd.dat", ToJson(data), "test"));
  const ToolRun run = RunTool({"--shots", "3", "--seed", "4", "--quiet", "--data-dir", dir.path.string()});
  const auto lines = JsonLines(run.out);
  ASSERT_FALSE(lines.empty());
  // A run killed at its deadline keeps the exit code -1, so a hang fails here too.
  EXPECT_EQ(run.exitCode, 0) << lines.back().dump();
  EXPECT_EQ(lines.front()["start"]["resumed"], true);
}

}  // namespace
