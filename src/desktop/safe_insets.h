#pragma once
#include "desktop/viewport.h"
#include "platform/display_info.h"

// How far a notch, rounded corners or a home indicator reach in from each edge of the
// drawable, in drawable pixels. A desktop window has none.
struct ScreenInsets {
  float top = 0, right = 0, bottom = 0, left = 0;
  bool operator==(const ScreenInsets&) const = default;
};

// The part of the view the insets leave free, in view pixels with the origin at the
// bottom left (as the layout takes it). Bars beside the view already cover part of an
// inset; a bad value (negative, NaN) counts as none, and the rectangle never turns over.
external::Rect SafeRectInView(const ViewRect& view, int drawableWidth, int drawableHeight, const ScreenInsets& insets);
