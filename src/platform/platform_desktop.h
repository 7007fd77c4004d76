#pragma once
#include <string>

#include "platform/platform.h"

namespace external {

// What the build knows about itself; the desktop host answers from it.
struct HostBuild {
  int buildNo = 0;
  std::string buildVer;
  bool isDebug = false;

  // The project version, the build number and the debug option of this build.
  static HostBuild configured();
};

// The desktop host: build facts compiled in, screen facts from the window.
class PlatformDesktop final : public IPlatform {
 public:
  // `display` must outlive the platform.
  explicit PlatformDesktop(const IDisplayInfo& display, HostBuild build = HostBuild::configured())
      : _display(display), _build(std::move(build)) {}

  int buildNo() override { return _build.buildNo; }
  std::string buildVer() override { return _build.buildVer; }
  bool isDebug() override { return _build.isDebug; }
  Rect SafeArea() override { return _display.SafeArea(); }
  int ScreenWidth() override { return _display.ScreenWidth(); }
  int ScreenHeight() override { return _display.ScreenHeight(); }

 private:
  const IDisplayInfo& _display;
  HostBuild _build;
};

}  // namespace external
