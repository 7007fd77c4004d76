#include "platform/platform_default.h"

#include <algorithm>

namespace external {

PlatformDefault::PlatformDefault(const IDisplayInfo& display)
    : PlatformDefault(display, std::string(build_config::version)) {}

PlatformDefault::PlatformDefault(const IDisplayInfo& display, std::string version, bool debugBuild)
    : _display(display), _version(std::move(version)), _debugBuild(debugBuild) {}

Rect PlatformDefault::SafeArea() {
  const int width = _display.ScreenWidth();
  const int height = _display.ScreenHeight();
  // A screen of unknown width (no window yet) has no ratio: report what the display says.
  if (width <= 0 || height / width == 1) return _display.SafeArea();
  const int inner = std::max(0, height - NOTCH_TOP - NOTCH_BOTTOM);
  return Rect{0, float(NOTCH_BOTTOM), float(width), float(inner)};
}

}  // namespace external
