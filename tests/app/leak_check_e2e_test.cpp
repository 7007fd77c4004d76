// End to end: the leak check the real binaries run under stays a check. A child that
// opens the window, GL and fonts as the game does exits cleanly, and the same child
// losing one allocation of its own fails with that allocation in the report.
#include <gtest/gtest.h>

#include "scratch_dir.h"
#include "e2e_run.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeakChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kLeakChecked = true;
#else
constexpr bool kLeakChecked = false;
#endif
#else
constexpr bool kLeakChecked = false;
#endif

struct Case {
  const char* name;
  const char* args;
  bool reported;  // a leak report naming our own function, and a failing exit
};

}  // namespace

TEST(LeakCheckEndToEnd, SystemLibrariesPassAndALeakOfOursFails) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const std::vector<Case> cases = {
      {"clean", "", false},
      {"own_leak", "--leak", kLeakChecked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path log = ScratchDir() / ("mw_leak_probe_" + std::string(c.name) + ".txt");
    const std::string cmd = e2e::UnderXvfb("'" + std::string(LEAK_PROBE_BINARY) + "' " + c.args);
    const e2e::Run run = e2e::RunCommand(cmd, log);
    const int status = run.exitCode;
    const std::string& text = run.log;
    if (c.reported) {
      EXPECT_NE(status, 0) << text;
      EXPECT_NE(text.find("LeakSanitizer: detected memory leaks"), std::string::npos) << text;
      EXPECT_NE(text.find("loseBlock"), std::string::npos) << text;
      // Ours is the only one left: the system libraries' own are all suppressed.
      EXPECT_NE(text.find("SUMMARY: AddressSanitizer: 48 byte(s) leaked in 1 allocation(s)."), std::string::npos)
          << text;
    } else {
      EXPECT_EQ(status, 0) << text;
      EXPECT_EQ(text.find("LeakSanitizer"), std::string::npos) << text;
    }
  }
}
