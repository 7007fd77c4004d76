// End to end: the developer panel in the real binary under Xvfb. With debug features F1
// and the HUD's debug button open it over the game, holding one pause; in other builds
// F1 changes nothing, to the byte of a screenshot.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "after_splash.h"
#include "e2e_run.h"
#include "save/player_data.h"
#include "save/record_file.h"
#include "platform/build_config.h"

namespace fs = std::filesystem;

namespace {

// A folder with a played-in record (no tutorial), so the game starts at once.
fs::path freshDir(const std::string& name) {
  const fs::path dir = e2e::FreshDir("panel_" + name);
  fs::create_directories(dir / "pdf");
  PlayerData data;
  data.guided = true;
  EXPECT_TRUE(SaveRecord(dir / "pdf" / "pd.dat", ToJson(data), "test"));
  return dir;
}

// Runs the game on fixed frames with the script; a screenshot 1.5 s into the game screen,
// the state at exit (times count from the game screen's start).
int run(const fs::path& dir, const std::string& script) {
  std::ofstream(dir / "script.txt") << Shifted(script);
  const std::string cmd =
      e2e::UnderXvfb(
          "'" + std::string(MERGEWALL_BINARY) +
          "' --window 540x960 --seed 7 --frame-step 0.0166667 --data-dir '" +
          dir.string() + "' --script '" + (dir / "script.txt").string() +
          "' --quit-after " + std::to_string(2 + kGameFrom) + " --screenshot " +
          std::to_string(1.5 + kGameFrom) + ":'" + (dir / "shot.png").string() +
          "' --dump-state '" + (dir / "state.json").string() + "'") +
      " >'" + (dir / "log.txt").string() + "' 2>&1";
  return e2e::ExitStatus(cmd, dir);
}

nlohmann::json state(const fs::path& dir) {
  std::ifstream in(dir / "state.json");
  return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace

// The binary itself: a release build carries none of the switch registry, its test walls
// or the panel (their texts are not in it), a build with debug features all of them.
TEST(PanelEndToEnd, OnlyABuildWithDebugFeaturesCarriesTheSwitchesAndThePanel) {
  const std::string binary = e2e::ReadFile(MERGEWALL_BINARY);
  ASSERT_GT(binary.size(), 100000u);
  // The "adverts off" and test wall switches, the panel's log lines.
  for (const char* text : {"关闭广告", "测试关卡", "OnCloseMessage:", "TestData pdFile: {0}"})
    EXPECT_EQ(binary.find(text) != std::string::npos, build_config::debugFeatures) << text;
}

TEST(PanelEndToEnd, F1OpensThePanelOnlyWithDebugFeaturesAndClosingGivesThePauseBack) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const fs::path plain = freshDir("plain"), open = freshDir("open"), closed = freshDir("closed");
  ASSERT_EQ(run(plain, ""), 0) << "see " << plain / "log.txt";
  ASSERT_EQ(run(open, "1.0 key F1\n"), 0) << "see " << open / "log.txt";
  ASSERT_EQ(run(closed, "1.0 key F1\n1.2 key F1\n"), 0) << "see " << closed / "log.txt";
  const nlohmann::json opened = state(open), shut = state(closed);
  EXPECT_EQ(shut.value("pauseCnt", -1), 0);
  EXPECT_EQ(shut.value("timeScale", -1.0), 1.0);
  if (!build_config::debugFeatures) {
    EXPECT_EQ(opened.value("pauseCnt", -1), 0);
    EXPECT_FALSE(opened.contains("debugPanel"));
    EXPECT_EQ(e2e::ReadFile(open / "shot.png"), e2e::ReadFile(plain / "shot.png")) << "F1 changed the picture";
    return;
  }
  EXPECT_EQ(opened.value("pauseCnt", -1), 1);
  EXPECT_EQ(opened["debugPanel"].value("open", false), true);
  EXPECT_EQ(shut["debugPanel"].value("open", true), false);
  EXPECT_NE(e2e::ReadFile(open / "shot.png"), e2e::ReadFile(plain / "shot.png")) << "the panel is drawn";
}

TEST(PanelEndToEnd, TheHudsDebugButtonOpensThePanel) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  if (!build_config::debugFeatures) GTEST_SKIP() << "a build without debug features has no debug button";
  const fs::path dir = freshDir("button");
  ASSERT_EQ(run(dir, "1.0 click debug\n"), 0) << "see " << dir / "log.txt";
  const nlohmann::json s = state(dir);
  EXPECT_EQ(s.value("pauseCnt", -1), 1);
  EXPECT_EQ(s["debugPanel"].value("open", false), true);
}
