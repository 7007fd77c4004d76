// End to end: what a desktop player does to the window, run on the real binary under Xvfb.
#include <gtest/gtest.h>

#include "e2e_support.h"

namespace {

const std::string kBinary = std::string("'") + MERGEWALL_BINARY + "'";

std::filesystem::path writeScript(const std::filesystem::path& dir, const std::string& text) {
  const auto file = dir / "script.txt";
  std::ofstream(file) << text;
  return file;
}

}  // namespace

// Fullscreen on a 4:5 screen: a portrait view in the middle, bars at the sides.
TEST(DesktopEndToEnd, FullscreenKeysGiveAPillarboxedWholeScreen) {
  if (!e2e::HaveXvfb() || !e2e::HaveWindowManager()) GTEST_SKIP() << "needs xvfb-run and openbox (scripts/setup)";
  for (const std::string key : {"F11", "Alt+Return"}) {
    const auto dir = e2e::FreshDir("fullscreen_" + std::string(key == "F11" ? "f11" : "altenter"));
    const auto script = writeScript(dir, "0.5 key " + key + "\n");
    const auto png = dir / "shot.png";
    const e2e::Run run = e2e::RunCommand(
        e2e::UnderXvfb(kBinary + " --gallery --window 540x960 --data-dir '" + dir.string() + "' --script '" +
                           script.string() + "' --screenshot 1.5:'" + png.string() + "' --quit-after 2",
                       "", true),
        dir / "log.txt");
    ASSERT_EQ(run.exitCode, 0) << key << "\n" << run.log;
    const e2e::Shot shot = e2e::LoadShot(png);
    ASSERT_TRUE(shot.px) << key;
    EXPECT_EQ(shot.w, 1280) << key;
    EXPECT_EQ(shot.h, 1024) << key;
    // The view is 768 wide from x = 256.
    for (glm::vec2 bar : {glm::vec2(100, 500), glm::vec2(1180, 500), glm::vec2(254, 10), glm::vec2(1026, 1000)}) {
      const glm::ivec3 c = shot.at(bar);
      EXPECT_LT(std::max({c.r, c.g, c.b}), 30) << key << " bar at " << bar.x << "," << bar.y;
    }
    const glm::ivec3 inside = shot.at(glm::vec2(258, 500));
    EXPECT_GT(inside.b, 40) << key << ": the backdrop starts at x = 256";
  }
}

// Ctrl+Q ends the run at once: the screenshot asked for later is never taken.
TEST(DesktopEndToEnd, CtrlQQuits) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const auto dir = e2e::FreshDir("ctrl_q");
  const auto script = writeScript(dir, "0.3 key Q\n0.5 key Ctrl+Q\n");
  const e2e::Run run = e2e::RunCommand(
      e2e::UnderXvfb(kBinary + " --gallery --data-dir '" + dir.string() + "' --script '" + script.string() +
                     "' --screenshot 5:'" + (dir / "late.png").string() + "' --quit-after 8"),
      dir / "log.txt");
  EXPECT_EQ(run.exitCode, 1) << run.log;
  EXPECT_NE(run.log.find("screenshot at 5 s not taken: the run ended first"), std::string::npos) << run.log;
}
