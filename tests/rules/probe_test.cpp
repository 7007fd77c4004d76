// Runs the rules-probe executable on small scenarios, as a bug report would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct ProbeRun {
  int exitCode;
  std::string out;
  std::string err;
};

// A file that cannot be opened reads as an empty string; no error is raised here.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream f(p);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Input and output go through files, so no pipe can fill up and block. The process id in the
// folder name keeps test processes that run at the same time apart.
ProbeRun runProbe(const std::string& input) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("rules_probe_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the input is written out before
  // the shell starts the probe.
  std::ofstream(dir / "in") << input;
  const std::string cmd = std::string("'") + RULES_PROBE_PATH + "' < '" + (dir / "in").string() + "' > '" +
                          (dir / "out").string() + "' 2> '" + (dir / "err").string() + "'";
  const int status = std::system(cmd.c_str());
  // system returns a wait status, not an exit code; an abnormal end becomes -1. Both outputs are
  // read here, before the folder is removed.
  ProbeRun r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(dir / "out"), slurp(dir / "err")};
  std::filesystem::remove_all(dir);
  return r;
}

TEST(RulesProbe, ScenariosAndMalformedInput) {
  struct Case {
    const char* name;
    std::string input;
    int exitCode;
    std::string outHas;  // substring of stdout ("" for none expected)
    std::string errHas;  // substring of stderr
  };
  // A new wall 0..5, one 2 fired at the 4 (index 1): it merges with the 8 beside it.
  const std::string draws = "[0,1,2,3,4,5,99,0,99,1,99,2,99,3,99,4,99,5]";
  // The revive strips the rows above row 0, and the refill after the hit takes its types from
  // tutorialFill. With an empty draws list, a single draw would end the run with exit code 2.
  const std::string tutorial =
      "{\"grid\":[1,2,3,4,5,10105,10001,0,0,0,0,0,4,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,"
      "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1],\"maxTypeGot\":10,"
      "\"tutorialFill\":[0,1,0,1,0,1],\"draws\":[],\"ops\":[{\"revive\":true},{\"hit\":[10003,0]}]}";
  // In the first three cases the new wall takes 6 draws and the refill 12, hence 18. The hit
  // leaves a 3 in cell 1 for 2^4 = 16 points. After the refill, columns 0, 3, 4 and 5 each hold an
  // equal pair and merge; the 1 in cell 0 then takes the 1 in cell 1, and the risen 3 falls into
  // cell 1: 2, 3, 2, 4, 5, 6.
  const Case cases[] = {
      {"hit", "{\"draws\":" + draws + ",\"ops\":[{\"hit\":[2,1]}]}", 0,
       "{\"results\":[{\"ftype\":\"KICK_NOR\",\"type\":2,\"index\":1,\"toType\":2,\"getList\":[],\"wallList\":"
       "[{\"passes\":[{\"mergeList\":[[{\"markType\":\"CENTER\",\"type\":3,\"from\":1,\"to\":1},"
       "{\"markType\":\"MOVE\",\"type\":-1,\"from\":2,\"to\":1}]],\"clearList\":[],\"rbClearList\":[],"
       "\"fallList\":[],\"score\":16}],\"fillList\":[{\"markType\":\"FILL\",\"type\":0,\"from\":0,\"to\":6},",
       ""},
      {"final and draws used", "{\"draws\":" + draws + ",\"ops\":[{\"hit\":[2,1]}]}", 0,
       "\"final\":{\"grid\":[2,3,2,4,5,6,-1,", ""},
      {"tail", "{\"draws\":" + draws + ",\"ops\":[{\"hit\":[2,1]}]}", 0,
       "\"maxTypeGot\":0,\"realBrickCnt\":0,\"genState\":\"IDLE\"},\"drawsUsed\":18}", ""},
      {"loaded grid, revive, tutorial fill",
       tutorial, 0,
       "{\"results\":[{\"revive\":[{\"markType\":\"ELIMATE\",\"type\":10001,\"from\":6,\"to\":6},"
       "{\"markType\":\"ELIMATE\",\"type\":4,\"from\":12,\"to\":12},",
       ""},
      // The guide's types fill the wall, so no draw is made.
      {"tutorial fill takes no draws", tutorial, 0,
       "\"realBrickCnt\":1,\"genState\":\"GENING\"},\"drawsUsed\":0}", ""},
      {"grid not a list", "{\"grid\":5}", 2, "", "grid must be null or a list"},
      {"too few draws", "{\"draws\":[0,1],\"ops\":[]}", 2, "{\"error\":\"draw 2 Range(0, 6): no draws left\"}", ""},
      {"draw out of range", "{\"draws\":[6],\"ops\":[]}", 2, "{\"error\":", ""},
      {"not JSON", "{\"ops\":[", 2, "", "rules-probe: not JSON"},
      {"wrong type", "{\"minType\":\"0\"}", 2, "", "minType must be an integer"},
      {"index outside", "{\"ops\":[{\"hit\":[0,54]}]}", 2, "", "outside 0..53"},
      {"negative index", "{\"ops\":[{\"hit\":[0,-1]}]}", 2, "", "outside 0..53"},
      {"fraction", "{\"ops\":[{\"hit\":[0.5,3]}]}", 2, "", "fireType must be an integer"},
      {"32-bit range", "{\"maxType\":4294967296}", 2, "", "32-bit range"},
      {"short tutorial fill", "{\"tutorialFill\":[1,2]}", 2, "", "tutorialFill must hold 6"},
      {"unknown op", "{\"ops\":[{\"jump\":1}]}", 2, "", "ops[0]"},
      {"not an object", "[1,2]", 2, "", "must be a JSON object"},
  };
  for (const Case& c : cases) {
    const ProbeRun r = runProbe(c.input);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name << "\n" << r.out << r.err;
    // An empty expectation is found at position 0, so it passes whatever was printed.
    EXPECT_NE(r.out.find(c.outHas), std::string::npos) << c.name << "\n" << r.out;
    EXPECT_NE(r.err.find(c.errHas), std::string::npos) << c.name << "\n" << r.err;
    // Malformed input must leave stdout empty, while a failed draw reports a JSON error there with
    // the same exit code 2. Draws are numbered from 0, so a list of two runs out at draw 2.
    if (c.exitCode == 2 && c.outHas.empty()) {
      EXPECT_TRUE(r.out.empty()) << c.name;
    }
    // Whatever goes to stderr must be exactly one line.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), r.err.empty() ? 0 : 1) << c.name;
  }
}

// A scenario whose rules log errors (a one-type range cannot keep the first row's
// neighbours apart): the lines go to stderr and stdout stays one JSON object.
TEST(RulesProbe, LogLinesStayOffTheJson) {
  const ProbeRun r = runProbe("{\"minType\":0,\"maxType\":0,\"draws\":[0,0,0,0,0,0],\"ops\":[]}");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("XMGrid.generate loop over times"), std::string::npos) << r.err;
  const nlohmann::json out = nlohmann::json::parse(r.out, nullptr, false);
  ASSERT_FALSE(out.is_discarded()) << r.out;
  EXPECT_EQ(out["final"]["grid"][0], 0);
  EXPECT_EQ(out["drawsUsed"], 6);
}

}  // namespace
