// End to end: the real binary under Xvfb plays the game from a record in its own data
// folder, driven by a script on fixed frames; the record it leaves is read back.
#include <gtest/gtest.h>

#include "after_splash.h"
#include "scratch_dir.h"
#include "e2e_run.h"


#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "save/player_data.h"
#include "save/record_file.h"

namespace fs = std::filesystem;

namespace {

fs::path pdFile(const fs::path& dir) { return dir / "pdf" / "pd.dat"; }

fs::path freshDir(const std::string& name) {
  const fs::path dir = ScratchDir() / ("mw_game_e2e_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir / "pdf");
  return dir;
}

void writeRecord(const fs::path& dir, const PlayerData& data) {
  ASSERT_TRUE(SaveRecord(pdFile(dir), ToJson(data), "test"));
}

PlayerData readRecord(const fs::path& dir) {
  PlayerData data;
  const auto status =
      LoadRecord(pdFile(dir), "test", [&](const Json& json, std::string& why) { return ReadPlayerData(json, data, why); });
  (void)status;
  return data;
}

// The game in `dir` with the script's lines, their times and `quitAfter` counted from
// the game screen's start.
int runGame(const fs::path& dir, const std::string& script, float quitAfter, const std::string& extra = "") {
  return e2e::RunGame(MERGEWALL_BINARY, dir, Shifted(script), quitAfter + kGameFrom, extra);
}

nlohmann::json readState(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in, nullptr, false);
}

std::vector<int> rows(std::initializer_list<std::vector<int>> list) {
  std::vector<int> cells(54, -1);
  int r = 0;
  for (const auto& row : list) {
    for (std::size_t c = 0; c < row.size(); ++c) cells[std::size_t(r) * 6 + c] = row[c];
    ++r;
  }
  return cells;
}

// A drag on the game area and the release: the aim starts in the middle of the wall.
const char* kDragAndRelease =
    "1.0 down 270 560\n"
    "1.1 move 272 562\n"
    "1.2 move 270 560\n"
    "1.3 up 270 560\n";

}  // namespace

TEST(GameEndToEnd, ADragAndReleaseFiresTheReplayPlaysAndTheRecordHoldsItThenResumes) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const fs::path dir = freshDir("shot");
  PlayerData data;
  data.guided = true;
  // Rows of twos: wherever the two lands it meets its equal.
  data.gameData.grids = rows({{0, 1, 0, 1, 0, 1}, {1, 0, 1, 0, 1, 0}, {0, 1, 0, 1, 0, 1}, {1, 0, 1, 0, 1, 0}});
  data.gameData.fireNums = {0, 3, 4, 5};
  writeRecord(dir, data);

  ASSERT_EQ(runGame(dir, kDragAndRelease, 6, "--dump-state '" + (dir / "first.json").string() + "'"), 0)
      << "see " << dir / "log.txt";
  const PlayerData after = readRecord(dir);
  const nlohmann::json first = readState(dir / "first.json");
  EXPECT_EQ(first.value("screen", ""), "Game");
  EXPECT_EQ(first.value("gameState", ""), "NOR");
  EXPECT_EQ(first.value("fireState", ""), "READY");
  EXPECT_EQ(first.value("pauseCnt", -1), 0);
  EXPECT_EQ(first.value("score", std::int64_t{-1}), after.gameData.score);
  EXPECT_EQ(first.value("grid", std::vector<int>{}), after.gameData.grids);
  EXPECT_NE(after.gameData.grids, data.gameData.grids);
  EXPECT_EQ(after.gameData.grids.size(), 54u);
  EXPECT_GT(after.gameData.score, 0);
  EXPECT_EQ(after.scoreBest, after.gameData.score);
  ASSERT_GE(after.gameData.fireNums.size(), 3u);
  EXPECT_EQ(std::vector<int>(after.gameData.fireNums.begin(), after.gameData.fireNums.begin() + 3),
            (std::vector<int>{3, 4, 5}));
  EXPECT_FALSE(after.gameData.end);

  // A second run on the same folder, without a touch, resumes that game and keeps it.
  ASSERT_EQ(runGame(dir, "", 2, "--dump-state '" + (dir / "second.json").string() + "'"), 0)
      << "see " << dir / "log.txt";
  const nlohmann::json second = readState(dir / "second.json");
  EXPECT_EQ(second.value("grid", std::vector<int>{}), after.gameData.grids);
  EXPECT_EQ(second.value("score", std::int64_t{-1}), after.gameData.score);
  EXPECT_EQ(second.value("fireQueue", std::vector<int>{}), after.gameData.fireNums);
  EXPECT_EQ(readRecord(dir).gameData, after.gameData);
}

// The window losing focus in the middle of a drag takes the finger away: its release
// fires nothing, the settings open over the game, and the saved game is what it was.
TEST(GameEndToEnd, AFocusLossDuringADragFiresNothingAndKeepsTheSavedGame) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const fs::path dir = freshDir("unfocus");
  PlayerData data;
  data.guided = true;
  data.gameData.grids = rows({{0, 1, 0, 1, 0, 1}, {1, 0, 1, 0, 1, 0}, {0, 1, 0, 1, 0, 1}, {1, 0, 1, 0, 1, 0}});
  data.gameData.fireNums = {0, 3, 4, 5};
  writeRecord(dir, data);
  const PlayerData before = readRecord(dir);

  const std::string script = "1.0 down 270 560\n1.1 move 272 562\n1.2 unfocus\n1.3 up 270 560\n";
  ASSERT_EQ(runGame(dir, script, 4, "--dump-state '" + (dir / "state.json").string() + "'"), 0)
      << "see " << dir / "log.txt";
  const nlohmann::json state = readState(dir / "state.json");
  EXPECT_EQ(state.value("fireState", ""), "READY");
  EXPECT_FALSE(state.value("touchDown", true));
  EXPECT_EQ(state.value("openDialogs", std::vector<std::string>{}), std::vector<std::string>{"SettingLayer"});
  EXPECT_EQ(readRecord(dir).gameData, before.gameData);
}

TEST(GameEndToEnd, AShotOneRiseFromTheLineEndsTheGameAndACoinReviveEmptiesRowsOneToEight) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const fs::path dir = freshDir("revive");
  PlayerData data;
  data.guided = true;
  data.coin = 250;
  // Column 0 eight high with blocks that never merge: the next rise reaches the top row.
  data.gameData.grids.assign(54, -1);
  for (int row = 0; row < 8; ++row) data.gameData.grids[std::size_t(row) * 6] = row % 2;
  data.gameData.grids[1] = 10003;
  data.gameData.fireNums = {2, 3, 4};
  writeRecord(dir, data);

  // A second finger goes down while the block flies and is held until the end dialog
  // is up: the dialog cancels it, so its lift presses nothing there.
  const std::string held = "2.0 down 270 700\n2.1 move 280 700\n4.3 up 280 700\n";
  ASSERT_EQ(runGame(dir, std::string(kDragAndRelease) + held + "4.5 quit\n", 6,
                    "--dump-state '" + (dir / "end.json").string() + "'"),
            0)
      << "see " << dir / "log.txt";
  const nlohmann::json end = readState(dir / "end.json");
  EXPECT_EQ(end.value("gameState", ""), "END");
  EXPECT_FALSE(end.value("targeting", true));
  EXPECT_EQ(end.value("openDialogs", std::vector<std::string>{}), std::vector<std::string>{"GameEnd"});
  EXPECT_EQ(end.value("pauseCnt", -1), 1);
  EXPECT_EQ(end.value("timeScale", -1.0), 0.0);

  // The ended game is not resumed, so the revive is played in one run.
  writeRecord(dir, data);
  ASSERT_EQ(runGame(dir, std::string(kDragAndRelease) + "5.5 click GameUI/GameEnd/revive_coin\n", 8,
                    "--dump-state '" + (dir / "revived.json").string() + "'"),
            0)
      << "see " << dir / "log.txt";
  const PlayerData after = readRecord(dir);
  const nlohmann::json revived = readState(dir / "revived.json");
  EXPECT_EQ(revived.value("gameState", ""), "NOR");
  EXPECT_EQ(revived.value("fireState", ""), "READY");
  EXPECT_EQ(revived.value("pauseCnt", -1), 0);
  EXPECT_EQ(revived.value("timeScale", -1.0), 1.0);
  EXPECT_EQ(revived.value("openDialogs", std::vector<std::string>{"?"}), std::vector<std::string>{});
  EXPECT_EQ(revived.value("coin", -1), 50);
  EXPECT_EQ(revived.value("grid", std::vector<int>{}), after.gameData.grids);
  EXPECT_FALSE(revived.value("replaying", true));
  ASSERT_EQ(after.gameData.grids.size(), 54u);
  EXPECT_TRUE(std::all_of(after.gameData.grids.begin() + 6, after.gameData.grids.end(), [](int t) { return t == -1; }))
      << "rows 1 to 8 empty";
  EXPECT_EQ(after.coin, 50);
  EXPECT_EQ(after.gameData.revive, 1);
  EXPECT_FALSE(after.gameData.end);
}
