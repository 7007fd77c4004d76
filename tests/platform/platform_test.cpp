#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/build_config.h"
#include "platform/fake_platform.h"
#include "platform/platform_android.h"
#include "platform/platform_default.h"
#include "platform/platform_desktop.h"
#include "platform/platform_helper.h"

namespace {

using external::DisplayInfo;
using external::PlatformHelper;
using external::Rect;

struct SafeAreaCase {
  int width;
  int height;
  Rect want;
};

TEST(PlatformDefault, SimulatesANotchOnTallScreens) {
  const Rect real{10, 20, 30, 40};  // what the display reports, told apart from any notch
  const SafeAreaCase cases[] = {
      {1080, 1920, real},                   // 1.77: integer ratio 1, the real safe area
      {1080, 2340, {0, 102, 1080, 2106}},   // integer ratio 2
      {720, 1440, {0, 102, 720, 1206}},
      {1920, 1080, {0, 102, 1920, 846}},    // landscape: ratio 0
      {0, 0, real},                         // no window yet: no ratio to take
      {300, 200, {0, 102, 300, 0}},         // shorter than both notches: nothing left
  };
  for (const auto& c : cases) {
    DisplayInfo display;
    display.Set(c.width, c.height, real);
    external::PlatformDefault platform(display, "2.0");
    EXPECT_EQ(platform.SafeArea(), c.want) << c.width << "x" << c.height;
    EXPECT_EQ(platform.ScreenWidth(), c.width);
    EXPECT_EQ(platform.ScreenHeight(), c.height);
  }
}

TEST(PlatformDefault, IsBuildNumberZeroOfThisBuild) {
  DisplayInfo display;
  external::PlatformDefault platform(display);
  EXPECT_EQ(platform.buildNo(), 0);
  EXPECT_EQ(platform.isDebug(), build_config::debugFeatures);
  EXPECT_EQ(platform.buildVer(), build_config::version);
}

TEST(PlatformDesktop, AnswersFromTheBuildAndTheDisplay) {
  DisplayInfo display;
  display.Set(1080, 2340, Rect{0, 50, 1080, 2200});
  external::PlatformDesktop release(display, {15, "1.2.0", false});
  EXPECT_EQ(release.buildNo(), 15);
  EXPECT_EQ(release.buildVer(), "1.2.0");
  EXPECT_FALSE(release.isDebug());
  // The desktop host has a real display: no simulated notch.
  EXPECT_EQ(release.SafeArea(), (Rect{0, 50, 1080, 2200}));

  const auto configured = external::HostBuild::configured();
  EXPECT_EQ(configured.buildVer, build_config::version);
  EXPECT_EQ(configured.buildNo, build_config::buildNo);
  EXPECT_EQ(configured.isDebug, build_config::debugFeatures);
}

// Counts the calls to the host and answers from a script.
struct ScriptedHost final : external::IHostCalls {
  int* calls;
  std::optional<int> no;
  std::optional<std::string> ver;
  std::optional<bool> debug;
  explicit ScriptedHost(int* counter) : calls(counter) {}
  std::optional<int> buildNo() override { return ++*calls, no; }
  std::optional<std::string> buildVer() override { return ++*calls, ver; }
  std::optional<bool> isDebug() override { return ++*calls, debug; }
};

TEST(PlatformAndroid, KeepsWhatTheHostAnsweredOnce) {
  DisplayInfo display;
  int calls = 0;
  auto host = std::make_unique<ScriptedHost>(&calls);
  host->no = 15;
  host->ver = "1.2.0";
  host->debug = false;
  external::PlatformAndroid platform(display, std::move(host));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(platform.buildNo(), 15);
    EXPECT_EQ(platform.buildVer(), "1.2.0");
    EXPECT_FALSE(platform.isDebug());
  }
  EXPECT_EQ(calls, 3);
}

TEST(PlatformAndroid, AsksAgainWhileTheAnswerIsUnknown) {
  DisplayInfo display;
  int calls = 0;
  auto host = std::make_unique<ScriptedHost>(&calls);
  host->no = -1;  // the host's "not known"; the other two calls fail
  external::PlatformAndroid platform(display, std::move(host));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(platform.buildNo(), -1);
    EXPECT_EQ(platform.buildVer(), "");
    EXPECT_FALSE(platform.isDebug());
  }
  EXPECT_EQ(calls, 9);
}

class PlatformHelperTest : public ::testing::Test {
 protected:
  void TearDown() override { PlatformHelper::destroy(); }
};

TEST_F(PlatformHelperTest, VerStrIsVersionThenBuildInBrackets) {
  const std::tuple<std::string, int, std::string> cases[] = {
      {"1.0", 3, "1.0(3)"}, {"1.2.0", 15, "1.2.0(15)"}, {"", -1, "(-1)"}};
  for (const auto& [ver, no, want] : cases) {
    auto fake = std::make_unique<FakePlatform>();
    fake->ver = ver;
    fake->no = no;
    PlatformHelper::instance().UsePlatform(std::move(fake));
    EXPECT_EQ(PlatformHelper::VerStr(), want);
  }
}

TEST_F(PlatformHelperTest, DesktopUsesTheHostAndItsDisplay) {
  PlatformHelper::instance().display().Set(1080, 2340);
  EXPECT_EQ(PlatformHelper::ScreenWidth(), 1080);
  EXPECT_EQ(PlatformHelper::ScreenHeight(), 2340);
  EXPECT_EQ(PlatformHelper::SafeArea(), (Rect{0, 0, 1080, 2340}));
  EXPECT_EQ(PlatformHelper::isDebug(), build_config::debugFeatures);
  EXPECT_EQ(PlatformHelper::buildNo(), build_config::buildNo);
  EXPECT_EQ(PlatformHelper::buildVer(), build_config::version);
}

TEST_F(PlatformHelperTest, NullPlatformIsIgnored) {
  PlatformHelper::instance().UsePlatform(nullptr);
  EXPECT_EQ(PlatformHelper::buildVer(), build_config::version);
}

}  // namespace
