// What every host platform answers for isDebug(). A release build has no debug flag on
// any host it is built for (so no developer switch, no "D", no free videos), whatever
// screen it runs on; a build with debug features has it. Android asks its Java side.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "browser/browser_platform.h"
#include "platform/build_config.h"
#include "platform/platform_android.h"
#include "platform/platform_default.h"
#include "platform/platform_desktop.h"

namespace {

using external::DisplayInfo;
using external::HostBuild;

struct JavaSide final : external::IHostCalls {
  std::optional<bool> debug;
  explicit JavaSide(std::optional<bool> d) : debug(d) {}
  std::optional<int> buildNo() override { return 15; }
  std::optional<std::string> buildVer() override { return "1.2.0"; }
  std::optional<bool> isDebug() override { return debug; }
};

TEST(DebugFlag, AReleaseBuildIsNoDebugBuildOnAnyHost) {
  struct Case {
    const char* what;
    bool debugBuild;
  };
  for (const Case c : {Case{"release", false}, Case{"debug features", true}}) {
    SCOPED_TRACE(c.what);
    const HostBuild build{15, "1.2.0", c.debugBuild};
    // A tall phone (the default platform's simulated notch), a tablet and no window yet.
    for (const auto& [w, h] : {std::pair{1170, 2532}, std::pair{1536, 2048}, std::pair{0, 0}}) {
      DisplayInfo display;
      display.Set(w, h);
      external::PlatformDefault fallback(display, build.buildVer, c.debugBuild);
      external::PlatformDesktop desktop(display, build);
      external::BrowserPlatform browser(display, build);
      EXPECT_EQ(fallback.isDebug(), c.debugBuild) << w << "x" << h;
      EXPECT_EQ(desktop.isDebug(), c.debugBuild) << w << "x" << h;
      EXPECT_EQ(browser.isDebug(), c.debugBuild) << w << "x" << h;
      EXPECT_EQ(browser.buildNo(), 15);
      EXPECT_EQ(browser.buildVer(), "1.2.0");
    }
  }
  // Made as the game makes them, each answers this build's own flag.
  DisplayInfo display;
  display.Set(1170, 2532);
  EXPECT_EQ(external::PlatformDefault(display).isDebug(), build_config::debugFeatures);
  EXPECT_EQ(external::PlatformDesktop(display).isDebug(), build_config::debugFeatures);
  EXPECT_EQ(external::BrowserPlatform(display).isDebug(), build_config::debugFeatures);
  // The phone's host answers from its Java side (false when it cannot say); what a
  // release build does with a yes is nothing, since it carries no switch to turn on.
  for (const std::optional<bool> java : {std::optional<bool>(false), std::optional<bool>(true), std::optional<bool>()}) {
    external::PlatformAndroid android(display, std::make_unique<JavaSide>(java));
    EXPECT_EQ(android.isDebug(), java.value_or(false));
  }
}

}  // namespace
