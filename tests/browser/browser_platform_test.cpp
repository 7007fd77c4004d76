#include "browser/browser_platform.h"

#include <gtest/gtest.h>

#include <ostream>

namespace external {
void PrintTo(const Rect& r, std::ostream* os) { *os << r.x << "," << r.y << " " << r.width << "x" << r.height; }
}  // namespace external

using external::Rect;

// The browser's safe area is the default platform's (with its simulated notch on a tall
// screen) cut down further by what the page reports: without insets nothing moves.
TEST(BrowserPlatform, NarrowsTheDefaultSafeAreaByTheReportedOne) {
  struct Case {
    int w, h;
    Rect reported, want;
  };
  const Case cases[] = {
      {1170, 2532, {0, 0, 1170, 2532}, {0, 102, 1170, 2298}},  // tall: the default's notch
      {1170, 2532, {0, 102, 1170, 2289}, {0, 102, 1170, 2289}},  // a deeper real notch
      {1536, 2048, {0, 0, 1536, 2048}, {0, 0, 1536, 2048}},    // a tablet: all of it
      {1536, 2048, {40, 0, 1456, 2000}, {40, 0, 1456, 2000}},
      {0, 0, {1, 2, 3, 4}, {1, 2, 3, 4}},                      // no size yet
  };
  for (const Case& c : cases) {
    external::DisplayInfo display;
    display.Set(c.w, c.h, c.reported);
    external::BrowserPlatform platform(display);
    EXPECT_EQ(platform.SafeArea(), c.want) << c.w << "x" << c.h;
    EXPECT_EQ(platform.ScreenWidth(), c.w);
  }
  EXPECT_EQ(external::Intersect({0, 0, 10, 10}, {20, 20, 5, 5}), (Rect{20, 20, 0, 0}));
}
