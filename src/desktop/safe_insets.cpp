#include "desktop/safe_insets.h"

#include <algorithm>

namespace {

// What of an inset of `inset` pixels reaches past a bar of `bar` pixels into the view.
float reach(float inset, int bar) {
  const float r = inset - float(bar);
  return r > 0 ? r : 0;  // NaN fails the comparison too
}

}  // namespace

external::Rect SafeRectInView(const ViewRect& view, int drawableWidth, int drawableHeight, const ScreenInsets& insets) {
  const float w = float(view.w), h = float(view.h);
  const float left = std::min(reach(insets.left, view.x), w);
  const float right = std::min(reach(insets.right, drawableWidth - view.x - view.w), w - left);
  const float top = std::min(reach(insets.top, view.y), h);
  const float bottom = std::min(reach(insets.bottom, drawableHeight - view.y - view.h), h - top);
  return {left, bottom, w - left - right, h - top - bottom};
}
