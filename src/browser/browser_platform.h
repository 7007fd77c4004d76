#pragma once
#include "platform/platform_default.h"
#include "platform/platform_desktop.h"

namespace external {

// The browser build's platform: build facts from the build itself, as the desktop host
// answers them (so a release page has no debug flag), and the default platform's safe
// area also kept clear of what the page reports as covered (a notch, a home indicator).
// Without reported insets the layout is the default platform's, so nothing moves.
class BrowserPlatform final : public IPlatform {
 public:
  // `display` must outlive the platform.
  explicit BrowserPlatform(const IDisplayInfo& display, HostBuild build = HostBuild::configured())
      : _display(display), _build(std::move(build)), _default(display, _build.buildVer, _build.isDebug) {}

  int buildNo() override { return _build.buildNo; }
  std::string buildVer() override { return _build.buildVer; }
  bool isDebug() override { return _build.isDebug; }
  Rect SafeArea() override;
  int ScreenWidth() override { return _display.ScreenWidth(); }
  int ScreenHeight() override { return _display.ScreenHeight(); }

 private:
  const IDisplayInfo& _display;
  HostBuild _build;
  PlatformDefault _default;
};

// The part two rectangles share (an empty one at the first's corner when they share none).
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace external
