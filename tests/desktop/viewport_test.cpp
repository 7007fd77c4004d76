#include "desktop/viewport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

void PrintTo(const ViewRect& v, std::ostream* os) { *os << v.x << "," << v.y << " " << v.w << "x" << v.h; }

namespace {

struct FitCase {
  int w, h;
  ViewRect view;
};

}  // namespace

TEST(Viewport, FitsAPortraitViewWithBarsWhereTheWindowIsOutOfShape) {
  const FitCase cases[] = {
      {540, 960, {0, 0, 540, 960}},          // a phone shape fills the window
      {1280, 720, {370, 0, 540, 720}},       // landscape: bars at the sides
      {1920, 1080, {555, 0, 810, 1080}},
      {768, 1024, {0, 0, 768, 1024}},        // exactly 3:4 still fills
      {900, 2100, {0, 0, 900, 2100}},        // exactly 9:21 still fills
      {500, 2000, {0, 416, 500, 1167}},      // too tall: bars at the top and bottom
      {1, 1000, {0, 499, 1, 2}},
      {1000, 1, {499, 0, 1, 1}},             // never an empty view on a real window
      {0, 720, {}},                          // a minimised window
      {1280, 0, {}},
  };
  for (const FitCase& c : cases) {
    const ViewRect v = FitPortrait(c.w, c.h);
    EXPECT_EQ(v, c.view) << c.w << "x" << c.h;
    if (v.w > 1 && v.h > 1) {
      const float aspect = float(v.w) / float(v.h);
      EXPECT_GE(aspect, kNarrowestAspect - 0.01f) << c.w << "x" << c.h;
      EXPECT_LE(aspect, kWidestAspect + 0.01f) << c.w << "x" << c.h;
    }
  }
}

TEST(Viewport, PointsMapIntoTheViewAndBarsAreNoPress) {
  const ViewRect v = FitPortrait(1280, 720);  // 370..909 across, 540 x 720
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    glm::vec2 window;
    bool inside;
    glm::vec2 local;    // ToView when inside
    glm::vec2 clamped;  // ClampToView always
  };
  const Case cases[] = {
      {{370, 0}, true, {0, 0}, {0, 0}},            // the view's top-left pixel
      {{640, 360}, true, {270, 360}, {270, 360}},  // the centre
      {{909.5f, 719.5f}, true, {539.5f, 719.5f}, {539, 719}},
      {{910, 100}, false, {}, {539, 100}},         // the first pixel of the right bar
      {{369.9f, 100}, false, {}, {0, 100}},        // the left bar
      {{10, -50}, false, {}, {0, 0}},              // off the window altogether
      {{2000, 900}, false, {}, {539, 719}},
      {{nan, 100}, false, {}, {269.5f, 359.5f}},   // nonsense lands in the middle, never NaN
  };
  for (const Case& c : cases) {
    const auto p = ToView(v, c.window);
    EXPECT_EQ(p.has_value(), c.inside) << c.window.x << "," << c.window.y;
    if (p && c.inside) {
      EXPECT_FLOAT_EQ(p->x, c.local.x);
      EXPECT_FLOAT_EQ(p->y, c.local.y);
    }
    const glm::vec2 k = ClampToView(v, c.window);
    EXPECT_FLOAT_EQ(k.x, c.clamped.x) << c.window.x << "," << c.window.y;
    EXPECT_FLOAT_EQ(k.y, c.clamped.y) << c.window.x << "," << c.window.y;
  }
}
