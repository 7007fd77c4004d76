// The end-to-end runner tries a run again only when the display never came up: a binary
// that failed is the result, and a retry would only hide it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_run.h"

namespace fs = std::filesystem;

namespace {

// An xvfb-run stand-in: the first `fails` calls end as a display that would not start;
// later ones run the command, then end with `after` if it is not empty (a clean-up that
// failed after the command) or with the command's own code.
void writeStandIn(const fs::path& dir, int fails, const std::string& after) {
  const fs::path tool = dir / "bin" / "xvfb-run";
  fs::create_directories(tool.parent_path());
  std::ofstream(tool) << "#!/bin/sh\n"
                      << "n=$(cat '" << (dir / "calls").string() << "' 2>/dev/null || echo 0)\n"
                      << "echo $((n + 1)) >'" << (dir / "calls").string() << "'\n"
                      << "if [ \"$n\" -lt " << fails << " ]; then echo 'xvfb-run: error: Xvfb failed to start' >&2; exit 1; fi\n"
                      << "shift 3\n\"$@\"\nrc=$?\n"
                      << (after.empty() ? "exit $rc\n" : "exit " + after + "\n");
  fs::permissions(tool, fs::perms::owner_all, fs::perm_options::add);
}

struct Case {
  const char* name;
  int displayFails;
  std::string cleanUpExit;  // empty: xvfb-run ends as the binary did
  int binaryExit;
  int expected;
  int calls;  // of xvfb-run
  int runs;   // of the binary
};

}  // namespace

TEST(EndToEndRunner, RetriesOnlyARunWhoseDisplayNeverCameUp) {
  const std::vector<Case> cases = {
      {"display up", 0, "", 0, 0, 1, 1},
      {"display up at the third try", 2, "", 0, 0, 3, 1},
      {"binary fails", 0, "", 3, 3, 1, 1},
      {"binary fails after a failed display", 1, "", 3, 3, 2, 1},
      {"clean-up fails after the binary", 0, "5", 0, 0, 1, 1},
      {"display never up", 5, "", 0, 1, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = e2e::FreshDir("runner");
    writeStandIn(dir, c.displayFails, c.cleanUpExit);
    const fs::path data = dir / "data";
    fs::create_directories(data);
    std::ofstream(data / "record") << "before";
    // The binary stand-in changes the folder, then ends with its code.
    const std::string binary = "sh -c 'echo run >>\"" + (dir / "runs").string() + "\"; echo after >\"" +
                               (data / "record").string() + "\"; exit " + std::to_string(c.binaryExit) + "'";
    const std::string cmd = e2e::UnderXvfb(binary, "PATH='" + (dir / "bin").string() + "':\"$PATH\"") + " >'" +
                            (dir / "log.txt").string() + "' 2>&1";
    EXPECT_EQ(e2e::ExitStatus(cmd, data), c.expected) << e2e::ReadFile(dir / "log.txt");
    EXPECT_EQ(std::atoi(e2e::ReadFile(dir / "calls").c_str()), c.calls);
    const std::string runs = e2e::ReadFile(dir / "runs");
    EXPECT_EQ(static_cast<int>(std::count(runs.begin(), runs.end(), '\n')), c.runs);
    EXPECT_EQ(e2e::ReadFile(data / "record"), c.runs ? "after\n" : "before");
    EXPECT_FALSE(fs::exists(data.string() + ".before_run")) << "the copy is left behind";
    fs::remove_all(dir);
  }
}
