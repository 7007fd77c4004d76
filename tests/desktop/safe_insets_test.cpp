#include "desktop/safe_insets.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace external {
void PrintTo(const Rect& r, std::ostream* os) { *os << r.x << "," << r.y << " " << r.width << "x" << r.height; }
}  // namespace external

namespace {

using external::Rect;

struct InsetCase {
  const char* what;
  int w, h;
  ScreenInsets insets;
  Rect want;
};

}  // namespace

// Insets of the drawable become the view's safe rectangle, origin bottom left; bars
// beside the view already cover what they overlap.
TEST(SafeInsets, TheViewKeepsClearOfWhatTheInsetsCover) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  const InsetCase cases[] = {
      {"none", 1170, 2532, {}, {0, 0, 1170, 2532}},
      {"a notch and a home indicator", 1170, 2532, {141, 0, 102, 0}, {0, 102, 1170, 2289}},
      {"sideways notch", 1170, 2532, {0, 30, 0, 60}, {60, 0, 1080, 2532}},
      {"bars at the top and bottom take the notch", 1000, 3000, {141, 0, 102, 0}, {0, 0, 1000, 2333}},
      {"a notch deeper than the bar", 1000, 3000, {400, 0, 0, 0}, {0, 0, 1000, 2266}},
      {"bad values count as none", 1170, 2532, {-50, nan, nan, -1}, {0, 0, 1170, 2532}},
      {"insets past the whole view", 100, 200, {150, 0, 150, 0}, {0, 50, 100, 0}},
  };
  for (const InsetCase& c : cases) {
    const ViewRect view = FitPortrait(c.w, c.h);
    EXPECT_EQ(SafeRectInView(view, c.w, c.h, c.insets), c.want) << c.what;
  }
}
