#pragma once
#include "platform/platform_default.h"

namespace external {

// The browser build's platform: the default platform's answers, with the safe area also
// kept clear of what the page reports as covered (a notch, a home indicator). Without
// reported insets the layout is the default platform's, so nothing moves.
class BrowserPlatform final : public IPlatform {
 public:
  // `display` must outlive the platform.
  explicit BrowserPlatform(const IDisplayInfo& display) : _display(display), _default(display) {}

  int buildNo() override { return _default.buildNo(); }
  std::string buildVer() override { return _default.buildVer(); }
  bool isDebug() override { return _default.isDebug(); }
  Rect SafeArea() override;
  int ScreenWidth() override { return _display.ScreenWidth(); }
  int ScreenHeight() override { return _display.ScreenHeight(); }

 private:
  const IDisplayInfo& _display;
  PlatformDefault _default;
};

// The part two rectangles share (an empty one at the first's corner when they share none).
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace external
