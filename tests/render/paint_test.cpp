#include "render/paint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using glm::vec2;

// The polygon as it was first painted: every sample tested against every edge. The
// painter finds each row's crossings once; the pictures must not change for it.
void referencePolygon(RgbaImage& img, const std::vector<vec2>& pts, Rgba col) {
  auto inside = [&](vec2 p) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const vec2 a = pts[i], b = pts[j];
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
  };
  vec2 lo = pts[0], hi = pts[0];
  for (auto p : pts) lo = glm::min(lo, p), hi = glm::max(hi, p);
  const int x0 = std::max(0, int(lo.x)), x1 = std::min(img.width() - 1, int(hi.x) + 1);
  const int y0 = std::max(0, int(lo.y)), y1 = std::min(img.height() - 1, int(hi.y) + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          hits += inside({float(x) + (float(sx) + 0.5f) / 4, float(y) + (float(sy) + 0.5f) / 4});
      if (hits) img.blend(x, y, col, float(hits) / 16.f);
    }
}

std::vector<vec2> star(vec2 c, float r) {
  std::vector<vec2> pts;
  for (int i = 0; i < 10; ++i) {
    const float a = float(i) * 3.14159265f / 5.f - 3.14159265f / 2.f;
    pts.push_back(c + vec2(std::cos(a), std::sin(a)) * ((i % 2 ? 0.22f : 0.48f) * r));
  }
  return pts;
}

}  // namespace

// Stars, arrows, thin slivers, a shape that crosses itself, and shapes partly or wholly
// off the picture: byte for byte what the sample-by-sample painter made.
TEST(Paint, PolygonPaintsWhatEverySampleTestedPainted) {
  const float S = 256;
  const std::vector<std::vector<vec2>> shapes = {
      star({128, 128}, 115),
      {{-107.5f + 128, 128}, {-56.3f + 128, 76.8f}, {-56.3f + 128, 105}, {56.3f + 128, 105}, {56.3f + 128, 76.8f},
       {107.5f + 128, 128}, {56.3f + 128, 179.2f}, {56.3f + 128, 151}, {-56.3f + 128, 151}, {-56.3f + 128, 179.2f}},
      {{S * 0.4f, S * 0.32f}, {S * 0.68f, S * 0.5f}, {S * 0.4f, S * 0.68f}},
      {{10.25f, 10.75f}, {245.5f, 12.125f}, {11.0f, 13.5f}},                // a sliver
      {{30, 30}, {220, 220}, {220, 30}, {30, 220}},                          // crosses itself
      {{-40.3f, 100.7f}, {120.2f, -30.1f}, {300.9f, 140.4f}, {90.6f, 290.2f}},  // past every edge
      {{300, 300}, {400, 310}, {350, 400}},                                  // off the picture
      {{5, 5}, {5, 5}, {5, 5}},                                              // no area
  };
  const std::vector<Rgba> colours = {{225, 150, 12, 255}, {0, 0, 0, 150}, {90, 220, 255, 255}};
  for (size_t i = 0; i < shapes.size(); ++i) {
    RgbaImage want(256, 256, {255, 255, 255, 0}), got = want;
    for (const Rgba& c : colours) {
      referencePolygon(want, shapes[i], c);
      paint::polygon(got, shapes[i], c);
    }
    EXPECT_EQ(std::vector<uint8_t>(got.data(), got.data() + 256 * 256 * 4),
              std::vector<uint8_t>(want.data(), want.data() + 256 * 256 * 4))
        << "shape " << i;
  }
}

// The shortcuts for a pixel painted onto nothing and for one fully covered give what the
// source-over formula gives: every colour byte, destination alpha and coverage tried.
TEST(Paint, BlendGivesTheSourceOverFormulasPixels) {
  auto formula = [](Rgba d, Rgba c, float cover) {
    const float sa = std::clamp(cover, 0.f, 1.f) * float(c.a) / 255.f;
    if (sa <= 0) return d;
    const float da = float(d.a) / 255.f;
    const float oa = sa + da * (1 - sa);
    auto mix = [&](uint8_t s, uint8_t t) {
      return uint8_t(std::clamp((float(s) * sa + float(t) * da * (1 - sa)) / oa, 0.f, 255.f) + 0.5f);
    };
    return Rgba{mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), uint8_t(std::min(255.f, oa * 255.f + 0.5f))};
  };
  const float covers[] = {0.f, 1.f / 16, 0.25f, 0.5f, 0.7f, 15.f / 16, 1.f, 1.5f};
  for (int v = 0; v < 256; ++v)
    for (const int alpha : {0, 1, 100, 254, 255})
      for (const int da : {0, 1, 128, 255})
        for (const float cover : covers) {
          const Rgba c{uint8_t(v), uint8_t(255 - v), uint8_t(v / 2), uint8_t(alpha)};
          const Rgba d{uint8_t(255 - v), uint8_t(v), uint8_t(90), uint8_t(da)};
          RgbaImage img(1, 1, d);
          img.blend(0, 0, c, cover);
          const Rgba want = formula(d, c, cover), got = img.at(0, 0);
          ASSERT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == want.a)
              << "colour " << v << " alpha " << alpha << " under " << da << " cover " << cover;
        }
}
