// The player on the whole game: short soaks with every policy, the output's shape, and
// the same game at every frame step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "run_tool.h"
#include "tool_output.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a missing trace or fault file shows up
// as a failed expectation in the test that wanted it.
std::string readFile(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}


// The runner's guard counts the child's work, so a loaded machine never trips it, and
// still stops a run that would go on for ever.
TEST(AutoplayRunner, ARunPastItsBudgetOfWorkIsStopped) {
  SKIP_WITHOUT_PROCESSES();
  TempDir dir;
  const ToolRun run = RunTool({"--shots", "100000000", "--seed", "3", "--quiet", "--data-dir", dir.path.string()}, 1);
  EXPECT_TRUE(run.timedOut);
  EXPECT_EQ(run.exitCode, -1);
}

TEST(AutoplaySoak, EveryPolicyPlaysHundredsOfShotsWithoutAViolation) {
  SKIP_WITHOUT_PROCESSES();
  struct Case {
    const char* policy;
    const char* input;
    const char* shots;
  };
  const std::vector<Case> cases{{"random", "direct", "300"}, {"chaos", "direct", "300"}, {"greedy", "touch", "60"},
                                {"chaos", "touch", "100"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.policy) + " " + k.input);
    TempDir dir;
    const ToolRun run = RunTool({"--shots", k.shots, "--seed", "11", "--policy", k.policy, "--input", k.input, "--quiet",
                                 "--stats", "--data-dir", dir.path.string()});
    ASSERT_FALSE(run.timedOut);
    const auto lines = JsonLines(run.out);
    ASSERT_GE(lines.size(), 2u);
    const nlohmann::json& summary = lines.back()["summary"];
    EXPECT_EQ(run.exitCode, 0) << summary.dump() << "\n" << readFile(dir.path / "autoplay-violation.json");
    EXPECT_EQ(summary["violations"], 0);
    EXPECT_TRUE(summary["firstViolation"].is_null());
    EXPECT_EQ(summary["shots"], std::stoi(k.shots));
    EXPECT_EQ(summary["final"]["grid"].size(), 54u);
    // First the start, one line per ended game, the statistics, the summary last.
    const nlohmann::json& start = lines.front()["start"];
    EXPECT_EQ(start["resumed"], false);
    EXPECT_EQ(start["grid"].size(), 54u);
    EXPECT_EQ(start["fireQueue"].size(), 3u);
    int games = 0;
    for (std::size_t i = 1; i + 2 < lines.size(); ++i) {
      ASSERT_TRUE(lines[i].contains("game")) << lines[i].dump();
      for (const char* key : {"shots", "score", "maxType", "revives", "coins"}) EXPECT_TRUE(lines[i]["game"].contains(key));
      ++games;
    }
    EXPECT_EQ(summary["games"], games);
    EXPECT_EQ(lines[lines.size() - 2]["stats"]["shotsPerGame"]["n"], games);
    const nlohmann::json& heap = lines[lines.size() - 2]["stats"]["heapBytesPerShot"];
    EXPECT_TRUE(heap.is_number() || heap.is_null()) << heap.dump();
    // Chaos provokes one advert that never reports: the advert facade ends it in time.
    if (std::string(k.policy) == "chaos") {
      EXPECT_EQ(lines[lines.size() - 2]["stats"]["advertStalls"], 1);
    }
  }
}

// A fresh folder comes up as it does for a new player: the start-up screen hands over to
// the tutorial, whose steps take their own cells and give their fixed walls and scores.
TEST(AutoplaySoak, AFreshFolderPlaysTheTutorialsStepsFirst) {
  SKIP_WITHOUT_PROCESSES();
  // The first tutorial wall: four rows of six cells, with -1 for a gap.
  const std::vector<int> step1{5, 1, 4, 3, 4, 5, 4, 2, -1, 6, 2, 3, 10003, 3, -1, 3, 5, 0, 4, -1, -1, -1, 1, 4};
  for (const char* input : {"direct", "touch"}) {
    SCOPED_TRACE(input);
    TempDir dir;
    const fs::path trace = dir.path / "trace.jsonl";
    const ToolRun run = RunTool({"--shots", "3", "--seed", "21", "--policy", "chaos", "--input", input, "--quiet",
                                 "--data-dir", dir.path.string(), "--trace", trace.string()});
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    const auto shots = JsonLines(readFile(trace));
    ASSERT_EQ(shots.size(), 3u);
    const std::vector<int> wall = shots[0]["grid"].get<std::vector<int>>();
    // Only the 24 cells given above are compared; the remaining 30 are not looked at.
    EXPECT_EQ(std::vector<int>(wall.begin(), wall.begin() + 24), step1);
    // The scores are fixed numbers even under the chaos policy and with either input, because the
    // tutorial's steps decide the shots.
    EXPECT_EQ(shots[0]["score"], 252);
    EXPECT_EQ(shots[1]["score"], 440);
    EXPECT_EQ(shots[2]["score"], 688);
  }
}

// The same seed at every frame step, and aimed by touch instead of directly, makes the
// same sequence of grids and scores.
TEST(AutoplaySoak, TheSameSeedPlaysTheSameGameAtEveryFrameStepAndByTouch) {
  SKIP_WITHOUT_PROCESSES();
  struct Case {
    const char* step;
    const char* input;
  };
  // The first row is the reference that the others are compared with, so it has to stay first.
  const std::vector<Case> cases{{"1/60", "direct"}, {"1/30", "direct"}, {"1/120", "direct"}, {"1/60", "touch"}};
  std::vector<std::string> traces;
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.step) + " " + k.input);
    TempDir dir;
    const fs::path trace = dir.path / "trace.jsonl";
    // The trace is written beside the data folder, not in it, so the player's own files stay apart
    // from the output being compared.
    const ToolRun run = RunTool({"--shots", "120", "--seed", "21", "--frame-step", k.step, "--input", k.input, "--quiet",
                                 "--data-dir", (dir.path / "data").string(), "--trace", trace.string()});
    // Stops here on a failed or timed-out run, whose cut-off trace would only add a misleading
    // difference.
    ASSERT_EQ(run.exitCode, 0);
    traces.push_back(readFile(trace));
    EXPECT_EQ(JsonLines(traces.back()).size(), 120u);
    // The texts are compared byte for byte, so any field in the trace that depended on the frame
    // step or the input would fail this too.
    EXPECT_EQ(traces.back(), traces.front()) << "differs from 1/60 direct";
  }
}

// Replays a file through the rules probe; its one JSON line.
nlohmann::json probe(const fs::path& scenario) {
  const std::string cmd = std::string("timeout 300 ") + MW_RULES_PROBE + " < " + scenario.string();
  std::string out;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    ::pclose(p);
  }
  return nlohmann::json::parse(out, nullptr, false);
}

TEST(AutoplaySoak, AFaultIsRecordedAsAScenarioTheRulesAloneReplayToTheGamesGrid) {
  SKIP_WITHOUT_PROCESSES();
  struct Case {
    const char* seed;
    const char* shot;
  };
  // The faults are spread from the very first shot to the 60th, so both short and long histories
  // have to replay. Each shot number is below the 100 asked for, so the fault is always reached.
  for (const Case& k : std::vector<Case>{{"3", "1"}, {"3", "7"}, {"8", "25"}, {"13", "60"}}) {
    SCOPED_TRACE(std::string("seed ") + k.seed + " shot " + k.shot);
    TempDir dir;
    const fs::path trace = dir.path / "trace.jsonl";
    const ToolRun run = RunTool({"--shots", "100", "--seed", k.seed, "--fault-at", k.shot, "--quiet", "--data-dir",
                                 dir.path.string(), "--trace", trace.string()});
    // Exit code 1 means a violation was found, as against 2 for a bad command line and 127 when
    // the program could not be started.
    EXPECT_EQ(run.exitCode, 1);
    const auto lines = JsonLines(run.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["summary"]["violations"], 1);
    EXPECT_EQ(lines.back()["summary"]["shots"], std::stoi(k.shot)) << "play stops at the first violation";
    const nlohmann::json fault = nlohmann::json::parse(readFile(dir.path / "autoplay-violation.json"), nullptr, false);
    ASSERT_TRUE(fault.is_object());
    EXPECT_EQ(fault["seed"], std::stoi(k.seed));
    EXPECT_GT(fault["frame"], 0);
    for (const char* key : {"hit", "view"}) EXPECT_TRUE(fault.contains(key)) << key;
    EXPECT_EQ(fault["view"].size(), 54u);
    {
      // The stream is a temporary that closes at the end of this statement, so the scenario is
      // complete on disk before the probe opens it.
      std::ofstream(dir.path / "scenario.json") << fault["scenario"].dump();
    }
    const nlohmann::json replay = probe(dir.path / "scenario.json");
    ASSERT_TRUE(replay.contains("final")) << replay.dump();
    const auto shots = JsonLines(readFile(trace));
    ASSERT_FALSE(shots.empty());
    // Play stopped at the fault, so the last trace line belongs to the same shot that ends the
    // scenario.
    EXPECT_EQ(replay["final"]["grid"], shots.back()["grid"]) << "the rules alone give the grid the game had after the hit";
  }
}

TEST(AutoplaySoak, ABadCommandLineExitsWithTwoAndPlaysNothing) {
  SKIP_WITHOUT_PROCESSES();
  // One value that is no number, one line without --shots, and one frame step that is too long.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--shots", "x"}, {"--policy", "random"}, {"--shots", "3", "--frame-step", "2"}}) {
    const ToolRun run = RunTool(args);
    EXPECT_EQ(run.exitCode, 2);
    // Not even the start line may appear, since the options are refused before a game is brought
    // up.
    EXPECT_TRUE(run.out.empty());
  }
}

}  // namespace
