#include "browser/browser_platform.h"

#include <algorithm>

namespace external {

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  if (x1 < x0 || y1 < y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect BrowserPlatform::SafeArea() {
  // Before the first size there is nothing to intersect: the display's own answer.
  if (_display.ScreenWidth() <= 0 || _display.ScreenHeight() <= 0) return _display.SafeArea();
  return Intersect(_default.SafeArea(), _display.SafeArea());
}

}  // namespace external
