#include "desktop/desktop_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

TEST(DesktopSettings, RoundTripsThroughItsFile) {
  const auto dir = std::filesystem::temp_directory_path() / ("mw_desktop_settings_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const auto file = dir / "desktop.json";
  EXPECT_EQ(LoadDesktopSettings(file), DesktopSettings{}) << "a first run";
  DesktopSettings s;
  s.windowSize = DesktopSettings::Size{720, 1280};
  s.windowPos = DesktopSettings::Point{-40, 30};
  s.fullscreen = true;
  s.muted = true;
  ASSERT_TRUE(SaveDesktopSettings(file, s));  // makes the folder
  EXPECT_EQ(LoadDesktopSettings(file), s);
  EXPECT_FALSE(std::filesystem::exists(dir / "desktop.json.tmp"));
}

// A damaged file keeps what is still good and never stops the game.
TEST(DesktopSettings, DamagedTextKeepsWhatIsGood) {
  struct Case {
    const char* text;
    DesktopSettings expected;
    bool problem;
  };
  DesktopSettings muted;
  muted.muted = true;
  DesktopSettings sized;
  sized.windowSize = DesktopSettings::Size{800, 600};
  const Case cases[] = {
      {"", {}, true},
      {"{\"muted\": true", {}, true},                                   // cut off mid-write
      {"[1, 2]", {}, true},
      {"{\"muted\": true, \"width\": -5, \"height\": 600}", muted, true},
      {"{\"muted\": true, \"width\": 800}", muted, true},                 // half a size
      {"{\"muted\": true, \"x\": 1e99, \"y\": 3}", muted, true},
      {"{\"muted\": \"yes\", \"width\": 800, \"height\": 600}", sized, false},  // a wrong type is the default
      {"{\"width\": 800, \"height\": 600, \"extra\": {}}", sized, false},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_EQ(ParseDesktopSettings(c.text, problem), c.expected) << c.text;
    EXPECT_EQ(!problem.empty(), c.problem) << c.text << ": " << problem;
  }
}

TEST(DesktopSettings, LivesInTheDataFolderElseTheConfigFolder) {
  EXPECT_EQ(DesktopSettingsFile("/tmp/d"), std::filesystem::path("/tmp/d/desktop.json"));
  const char* old = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = old ? old : "";
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(DesktopSettingsFile(""), std::filesystem::path("/cfg/mergewall/desktop.json"));
  setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored, as the XDG rules say
  setenv("HOME", "/home/p", 1);
  EXPECT_EQ(DesktopSettingsFile(""), std::filesystem::path("/home/p/.config/mergewall/desktop.json"));
  if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", home.c_str(), 1);
}
