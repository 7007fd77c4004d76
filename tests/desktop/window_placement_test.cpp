#include "desktop/window_placement.h"

#include <gtest/gtest.h>

namespace {

using Size = DesktopSettings::Size;
using Point = DesktopSettings::Point;

DesktopSettings remembered(std::optional<Size> size, std::optional<Point> pos, bool fullscreen = false) {
  DesktopSettings s;
  s.windowSize = size;
  s.windowPos = pos;
  s.fullscreen = fullscreen;
  return s;
}

}  // namespace

TEST(WindowPlacement, AskedThenRememberedThenDefaultAlwaysOnTheDisplay) {
  const Size fallback{540, 960};
  const std::vector<DisplayBounds> one{{0, 0, 1920, 1080}};
  const std::vector<DisplayBounds> two{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    const char* what;
    std::optional<Size> asked;
    DesktopSettings remembered;
    std::vector<DisplayBounds> displays;
    Size size;
    std::optional<Point> pos;
    bool fullscreen;
    bool noted;
  };
  const Case cases[] = {
      {"nothing known: the default, centred", {}, {}, one, {540, 960}, {}, false, false},
      {"remembered", {}, remembered(Size{700, 900}, Point{100, 50}, true), one, {700, 900}, Point{100, 50}, true, false},
      {"--window wins, windowed and centred", Size{600, 800}, remembered(Size{700, 900}, Point{100, 50}, true), one,
       {600, 800}, {}, false, false},
      {"a huge --window is clamped", Size{8192, 8192}, {}, one, {1920, 1080}, {}, false, true},
      {"a remembered size from a bigger screen", {}, remembered(Size{2500, 1400}, Point{0, 0}), one, {1920, 1080},
       Point{0, 0}, false, true},
      {"off the display: pulled back on", {}, remembered(Size{540, 960}, Point{5000, -300}), one, {540, 960},
       Point{1380, 0}, false, true},
      {"on the second display: kept there and fitted to it", {}, remembered(Size{1000, 1000}, Point{2000, 10}), two,
       {1000, 1000}, Point{2000, 10}, false, false},
      {"taller than the second display", {}, remembered(Size{1000, 1100}, Point{2000, 0}), two, {1000, 1024},
       Point{2000, 0}, false, true},
      {"no display known: as asked", Size{8192, 8192}, {}, {}, {8192, 8192}, {}, false, false},
      {"a window shrunk to a point opens at the smallest size", {}, remembered(Size{1, 1}, Point{100, 50}), one,
       {64, 64}, Point{100, 50}, false, true},
      {"one side too small", {}, remembered(Size{540, 20}, {}), {}, {540, 64}, {}, false, true},
  };
  for (const Case& c : cases) {
    const WindowPlacement p = PlaceWindow(c.asked, c.remembered, fallback, c.displays);
    EXPECT_EQ(p.size, c.size) << c.what << ": " << p.size.w << "x" << p.size.h;
    EXPECT_EQ(p.pos.has_value(), c.pos.has_value()) << c.what;
    if (p.pos && c.pos) {
      EXPECT_EQ(*p.pos, *c.pos) << c.what << ": " << p.pos->x << "," << p.pos->y;
    }
    EXPECT_EQ(p.fullscreen, c.fullscreen) << c.what;
    EXPECT_EQ(!p.note.empty(), c.noted) << c.what << ": " << p.note;
  }
}
