// End to end: the binary given what a new user might give it. Each run is bounded by
// `timeout`, so a run that would wait forever fails instead of hanging the suite.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "e2e_support.h"

namespace {

// The bound only stops a hang: a sanitizer build on a busy machine may take a minute to start.
const std::string kBinary = std::string("timeout 300 '") + MERGEWALL_BINARY + "'";

}  // namespace

// Refused before any window opens, with exit code 2 and a line that says why.
TEST(BadInputEndToEnd, BadPathsStopTheRunWithTheReason) {
  const auto dir = e2e::FreshDir("bad_paths");
  std::ofstream(dir / "a_file") << "x";
  const auto fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string data = " --data-dir '" + (dir / "data").string() + "'";
  struct Case {
    std::string args;
    const char* says;
  };
  const Case cases[] = {
      {"--script /dev/zero" + data, "not a regular file"},
      {"--script '" + dir.string() + "'" + data, "a folder"},
      {"--script '" + fifo.string() + "'" + data, "not a regular file"},
      {"--data-dir '" + (dir / "a_file").string() + "'", "is a file, not a folder"},
      {"--data-dir '" + (dir / "a_file" / "sub").string() + "'", "cannot create"},
      {"--data-dir /proc", "cannot write in"},
      {"--res-dir '" + (dir / "no_such").string() + "'" + data, "no_such\" does not exist"},
      {"--screenshot 1:shot.jpg", "PNG only"},
      {"--seed 4294967296", "from 0 to 4294967295"},
      // What the run would write is looked at first too: never a device, a pipe, a
      // folder or anything through a link.
      {"--dump-state /dev/full" + data, "--dump-state: /dev/full is a device"},
      {"--url-log '" + fifo.string() + "'" + data, "is a pipe"},
      {"--dump-state '" + dir.string() + "'" + data, "is a folder"},
      {"--screenshot 1:/dev/full/x.png" + data, "--screenshot: cannot look at /dev/full/x.png"},
  };
  for (const Case& c : cases) {
    // No display: the checks must come before the window is even tried.
    const e2e::Run run = e2e::RunCommand("env -u DISPLAY " + std::string(MERGEWALL_CHILD_ENV) + " SDL_AUDIODRIVER=dummy " + kBinary + " " + c.args, dir / "log.txt");
    EXPECT_EQ(run.exitCode, 2) << c.args << "\n" << run.log;
    EXPECT_NE(run.log.find(c.says), std::string::npos) << c.args << "\n" << run.log;
  }
  EXPECT_EQ(e2e::ReadFile(dir / "a_file"), "x");
}

// No display is a failure to say, not a quiet run in an invisible window; asking for
// the headless driver is still allowed.
TEST(BadInputEndToEnd, NoDisplayIsSaidUnlessHeadlessWasAsked) {
  const auto dir = e2e::FreshDir("no_display");
  const std::string args = " --gallery --data-dir '" + dir.string() + "' --quit-after 0.3";
  const e2e::Run none = e2e::RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(MERGEWALL_CHILD_ENV) + " SDL_AUDIODRIVER=dummy " + kBinary + args,
                                        dir / "none.log");
  EXPECT_EQ(none.exitCode, 1) << none.log;
  EXPECT_NE(none.log.find("no display"), std::string::npos) << none.log;
  const e2e::Run asked = e2e::RunCommand(
      "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(MERGEWALL_CHILD_ENV) + " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + kBinary + args,
      dir / "asked.log");
  EXPECT_EQ(asked.exitCode, 0) << asked.log;
}

// A screenshot that cannot be written whole is a failed run, never "saved"; a link at its
// name (here to /dev/full) is refused before the window opens and stays a link.
TEST(BadInputEndToEnd, AScreenshotOnAFullDiskFailsTheRun) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const auto dir = e2e::FreshDir("full_disk");
  const auto link = dir / "link.png";
  std::filesystem::create_symlink("/dev/full", link);
  const e2e::Run refused = e2e::RunCommand(
      "env -u DISPLAY " + std::string(MERGEWALL_CHILD_ENV) + " " + kBinary + " --gallery --data-dir '" + dir.string() +
          "' --screenshot 0.3:'" + link.string() + "'",
      dir / "refused.txt");
  EXPECT_EQ(refused.exitCode, 2) << refused.log;
  EXPECT_NE(refused.log.find(link.string() + " is a symbolic link"), std::string::npos) << refused.log;
  EXPECT_TRUE(std::filesystem::is_symlink(link));

  // A file size limit of 8 KiB stands in for a disk that fills: the picture is cut.
  const auto full = dir / "full.png";
  const std::string limited = "sh -c 'trap \"\" XFSZ; ulimit -f 16; exec \"$@\"' limit ";
  const e2e::Run run = e2e::RunCommand(
      e2e::UnderXvfb(limited + kBinary + " --gallery --data-dir '" + dir.string() + "' --screenshot 0.3:'" +
                     full.string() + "' --quit-after 0.6"),
      dir / "log.txt");
  EXPECT_EQ(run.exitCode, 1) << run.log;
  EXPECT_EQ(run.log.find("screenshot saved"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("cannot write " + full.string() + ": File too large"), std::string::npos) << run.log;
  EXPECT_FALSE(std::filesystem::exists(full)) << "a cut picture was left behind";
}

// An unknown value for the GLES switch is said, and the run goes on with desktop GL.
TEST(BadInputEndToEnd, AnUnknownGlesSwitchIsSaid) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const auto dir = e2e::FreshDir("gles_switch");
  const e2e::Run run = e2e::RunCommand(
      e2e::UnderXvfb(kBinary + " --gallery --data-dir '" + dir.string() + "' --quit-after 0.3", "MERGEWALL_GLES=maybe"),
      dir / "log.txt");
  EXPECT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("MERGEWALL_GLES=\"maybe\" is not understood"), std::string::npos) << run.log;
}
