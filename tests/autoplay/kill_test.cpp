// Killed at any moment, the game, the coins and props come back as the file left them,
// and every reward the file still owes is offered again before play goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <random>
#include <vector>

#include "run_tool.h"
#include "save/player_data.h"
#include "save/record_file.h"
#include "tool_output.h"

namespace fs = std::filesystem;

namespace {

TEST(AutoplayKill, AfterEveryKillTheNextRunResumesExactlyTheSavedGameAndCoinsAndPlaysClean) {
  SKIP_WITHOUT_PROCESSES();
  const TempDir temp("autoplay-kill");
  const fs::path& dir = temp.path;
  ASSERT_FALSE(dir.empty());
  const fs::path file = dir / "pdf" / "pd.dat";
  std::mt19937 random(2024);
  int resumed = 0;
  int owedSeen = 0;
  int lessons = 0;
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const char* policy = round % 2 ? "chaos" : "random";
    // A frame anywhere in the entrance, the lesson (about 1200 frames: the first kill lands
    // in it), a flight, a replay or a dialog of the twenty or so shots after it. The run
    // kills itself there: the moment is counted in its own frames, so a slow or busy
    // machine kills at the same one and every run of the test tests the same thing.
    const long long frame =
        std::uniform_int_distribution<long long>(round == 0 ? 300 : 1, round == 0 ? 1000 : 6000)(random);
    const ToolRun killed = RunTool({"--shots", "100000", "--seed", std::to_string(round), "--policy", policy, "--quiet",
                                    "--data-dir", dir.string(), "--kill-at-frame", std::to_string(frame)});
    ASSERT_FALSE(killed.timedOut);
    ASSERT_EQ(killed.signal, SIGKILL) << "the run did not reach frame " << frame << ": " << killed.out;

    // Until the kill, every shot's own checks held: the coins and props credited are what
    // its hit and claims earned, and the landing's write held them (a fault is recorded).
    EXPECT_FALSE(fs::exists(dir / "autoplay-violation.json")) << "the killed run met a fault before its kill";
    PlayerData disk;
    const LoadStatus loaded =
        LoadRecord(file, "test", [&](const Json& json, std::string& why) { return ReadPlayerData(json, disk, why); });
    ASSERT_NE(loaded, LoadStatus::Damaged) << "a kill left a damaged record";
    // A game saved during the tutorial is not resumed: the lesson starts over on its own
    // wall.
    const bool running =
        loaded == LoadStatus::Loaded && disk.guided && !disk.gameData.grids.empty() && !disk.gameData.end;

    const ToolRun next = RunTool({"--shots", "5", "--seed", "99", "--quiet", "--data-dir", dir.string()});
    ASSERT_FALSE(next.timedOut);
    EXPECT_EQ(next.exitCode, 0) << next.out;
    const auto lines = JsonLines(next.out);
    ASSERT_FALSE(lines.empty());
    const nlohmann::json& start = lines.front()["start"];
    ASSERT_TRUE(start.is_object()) << next.out;
    EXPECT_EQ(start["resumed"], running);
    // The coins, props and owed rewards are the player's whether or not a game was running.
    if (loaded == LoadStatus::Loaded) {
      EXPECT_EQ(start["coin"], disk.coin) << "the coins came up other than the file held them";
      EXPECT_EQ(start["props"], nlohmann::json({disk.bombCnt, disk.horiCnt, disk.vertCnt}));
      nlohmann::json owed = nlohmann::json::array();
      std::vector<int> blocks;
      for (const OwedReward& r : disk.owed) {
        owed.push_back({{"got", r.got ? 1 : 0}, {"block", r.block}, {"type", r.type}});
        blocks.push_back(r.block);
      }
      EXPECT_EQ(start["owed"], owed) << "the start did not find what the file owes";
      EXPECT_EQ(start["offered"].get<std::vector<int>>(), blocks) << "the dialog did not offer it in order";
      owedSeen += !disk.owed.empty();
      // A lesson left half way starts over with none of its score, and no best.
      lessons += !disk.guided && !disk.gameData.grids.empty();
      if (!disk.guided) {
        EXPECT_EQ(start["score"], 0);
        EXPECT_EQ(disk.scoreBest, 0);
      }
    }
    if (!running) continue;
    ++resumed;
    EXPECT_EQ(start["grid"].get<std::vector<int>>(), disk.gameData.grids);
    EXPECT_EQ(start["score"], disk.gameData.score);
    EXPECT_EQ(start["fireQueue"].get<std::vector<int>>(), disk.gameData.fireNums);
  }
  EXPECT_GT(resumed, 0) << "no kill left a game to resume";
  EXPECT_GT(lessons, 0) << "no kill landed in the lesson";
  std::cout << "kills that left rewards owed: " << owedSeen << " of 60\n";
}

}  // namespace
