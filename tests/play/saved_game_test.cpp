/*
 * Runs CleanSavedGame over damaged saves and carries the real-brick state through a save and a
 * restore. The clean-up edits the MGame in place, returns true when it had to change something and
 * logs an error for what it drops, which LogErrors gathers by taking over the shared Logger sink.
 * SavedMaxType squeezes the grid's state into one number, and XMGrid::generate must read the same
 * state back out of it.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "ground/logger.h"
#include "play/saved_game.h"
#include "rules/scripted_random.h"
#include "rules/xm_grid.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Collects the error lines logged while it lives.
struct LogErrors {
  std::vector<std::string> lines;
  LogErrors() {
    Logger::SetSink([this](Logger::Level level, std::string_view text) {
      if (level == Logger::Level::Error) lines.emplace_back(text);
    });
    Logger::isOn(true);
  }
  // The sink holds this object's address, so it has to be taken out before lines is destroyed; a
  // later log call would otherwise write into a dead vector.
  ~LogErrors() {
    Logger::isOn(false);
    Logger::SetSink({});
  }
};

// Index 7 is column 1 of row 1 in rows of six, so the type under test touches the 3 in cell 0 only
// diagonally.
std::vector<int> wallOf(int type) {
  std::vector<int> cells(54, -1);
  cells[0] = 3;
  cells[7] = type;
  return cells;
}

TEST(SavedGame, TheQueueKeepsOnlyBlocksThatCanBeFiredInOrder) {
  LogErrors log;
  MGame game;
  game.fireNums = {3, 99, 0, -1, 10003, 10105, 10101, 10104, 10106, 12, 10001, 11, 10002, 10103};
  EXPECT_TRUE(CleanSavedGame(game));
  EXPECT_THAT(game.fireNums, ElementsAre(3, 0, 10003, 10101, 10104, 10106, 11, 10103));
  // One line for each dropped entry: 99, -1, 10105, 12, 10001 and 10002.
  ASSERT_EQ(log.lines.size(), 6u);
  EXPECT_THAT(log.lines[0], HasSubstr("99"));
}

TEST(SavedGame, AGridWithACodeThatCannotStandInTheWallStartsANewWall) {
  struct Case {
    const char* name;
    std::vector<int> grid;
    bool kept;
  } const cases[] = {
      {"the highest number", wallOf(19), true},
      {"coin", wallOf(10001), true},
      {"question", wallOf(10002), true},
      {"brick", wallOf(10003), true},
      {"real brick", wallOf(10105), true},
      {"no saved wall", {}, true},
      {"number beyond the catalogue", wallOf(20), false},
      {"below empty", wallOf(-2), false},
      {"a prop block", wallOf(10101), false},
      {"a double block", wallOf(10106), false},
      {"a clear block", wallOf(10104), false},
      {"one cell short", std::vector<int>(53, -1), false},
      {"one cell over", std::vector<int>(55, -1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogErrors log;
    MGame game;
    game.grids = c.grid;
    game.mt = 10;
    game.score = 512;
    EXPECT_EQ(CleanSavedGame(game), !c.kept);
    // A rejected grid is emptied rather than repaired, and generate takes an empty list as a
    // request for a new row.
    EXPECT_EQ(game.grids, c.kept ? c.grid : std::vector<int>{});
    EXPECT_EQ(log.lines.size(), c.kept ? 0u : 1u);
    EXPECT_EQ(game.mt, 10) << "the game goes on: its score and real-brick progress stay";
    EXPECT_EQ(game.score, 512);
  }
}

// The grid after one of the real-brick events, saved and generated afresh.
TEST(SavedGame, TheRealBrickStateSurvivesASaveAndRestore) {
  struct Case {
    const char* name;
    std::vector<int> mergedTo;  // types reached, in order
  } const cases[] = {
      {"nothing big yet", {}},
      {"a 1024: real bricks start", {9}},
      {"a 2048 after a 1024", {9, 10}},
      {"a 2048 alone", {10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRandom random;
    XMGrid grid(9, 6, 0, 5, &random);
    grid.generate(wallOf(10105), 0);
    for (const int type : c.mergedTo) {
      grid._checkCanGenRealBrick(type);
      grid._checkNeedClearRealBrick(type);
    }
    XMGrid restored(9, 6, 0, 5, &random);
    restored.generate(grid.gridType, SavedMaxType(grid.genRealBrickState, grid.MaxTypeGot()));
    EXPECT_EQ(restored.genRealBrickState, grid.genRealBrickState);
    EXPECT_EQ(restored.RealBrickCnt(), grid.RealBrickCnt());
    EXPECT_EQ(restored.gridType, grid.gridType);
  }
}

TEST(SavedGame, TheStoredMaxTypeIsTheGridsOwnWhenItAlreadyRestoresRight) {
  EXPECT_EQ(SavedMaxType(GenRealBrickState::IDLE, 0), 0);
  EXPECT_EQ(SavedMaxType(GenRealBrickState::GENING, 10), 10);
  EXPECT_EQ(SavedMaxType(GenRealBrickState::GENING, 9), 9);
  // A stored 0 would restore as IDLE, so 9 is written instead; in the next line a 10 would restore
  // as GENING, so 0 is written.
  EXPECT_EQ(SavedMaxType(GenRealBrickState::GENING, 0), 9);
  EXPECT_EQ(SavedMaxType(GenRealBrickState::IDLE, 10), 0);
}

}  // namespace
