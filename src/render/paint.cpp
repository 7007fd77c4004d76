#include "render/paint.h"

#include <algorithm>
#include <cmath>

namespace paint {

Rgba rgb(int r, int g, int b, int a) { return {uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)}; }

Rgba lerp(Rgba a, Rgba b, float t) {
  auto m = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(float(x) + (float(y) - float(x)) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

namespace {

// Runs f(x, y, coverage) over the bounding box, coverage from a signed distance (<0 inside).
template <class Dist>
void fillSdf(RgbaImage& img, glm::vec2 lo, glm::vec2 hi, Rgba col, Dist dist) {
  const int x0 = std::max(0, int(std::floor(lo.x)) - 1), x1 = std::min(img.width() - 1, int(std::ceil(hi.x)) + 1);
  const int y0 = std::max(0, int(std::floor(lo.y)) - 1), y1 = std::min(img.height() - 1, int(std::ceil(hi.y)) + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float d = dist(glm::vec2(float(x) + 0.5f, float(y) + 0.5f));
      const float cover = std::clamp(0.5f - d, 0.f, 1.f);
      if (cover > 0) img.blend(x, y, col, cover);
    }
}

// Where the polygon's edges cross the row at height y, as the even-odd rule counts
// them: a point of that row is inside when an odd number of crossings lie to its right.
void crossings(const std::vector<glm::vec2>& pts, float y, std::vector<float>& out) {
  out.clear();
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const glm::vec2 a = pts[i], b = pts[j];
    if ((a.y > y) != (b.y > y)) out.push_back((b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x);
  }
}

}  // namespace

void circle(RgbaImage& img, glm::vec2 c, float r, Rgba col) {
  fillSdf(img, c - r, c + r, col, [&](glm::vec2 p) { return glm::length(p - c) - r; });
}

void ring(RgbaImage& img, glm::vec2 c, float r, float w, Rgba col) {
  fillSdf(img, c - r - w, c + r + w, col, [&](glm::vec2 p) { return std::abs(glm::length(p - c) - r) - w / 2; });
}

void roundRect(RgbaImage& img, glm::vec2 lo, glm::vec2 hi, float radius, Rgba col) {
  const glm::vec2 centre = (lo + hi) / 2.f, half = (hi - lo) / 2.f;
  fillSdf(img, lo, hi, col, [&](glm::vec2 p) {
    const glm::vec2 q = glm::abs(p - centre) - half + radius;
    return glm::length(glm::max(q, 0.f)) + std::min(std::max(q.x, q.y), 0.f) - radius;
  });
}

void thickLine(RgbaImage& img, glm::vec2 a, glm::vec2 b, float w, Rgba col) {
  fillSdf(img, glm::min(a, b) - w, glm::max(a, b) + w, col, [&](glm::vec2 p) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
    return glm::length(pa - ba * h) - w / 2;
  });
}

// 4 x 4 samples a pixel. The edges' crossings are found once for each row of samples
// rather than for every sample, and walked in order along it: a sample is inside when
// an odd number of them lie to its right, as when it is tested against every edge.
void polygon(RgbaImage& img, const std::vector<glm::vec2>& pts, Rgba col) {
  if (pts.size() < 3) return;
  glm::vec2 lo = pts[0], hi = pts[0];
  for (auto p : pts) lo = glm::min(lo, p), hi = glm::max(hi, p);
  const int x0 = std::max(0, int(lo.x)), x1 = std::min(img.width() - 1, int(hi.x) + 1);
  const int y0 = std::max(0, int(lo.y)), y1 = std::min(img.height() - 1, int(hi.y) + 1);
  if (x1 < x0) return;
  std::vector<int> hits(size_t(x1 - x0 + 1));
  std::vector<float> cross;
  for (int y = y0; y <= y1; ++y) {
    std::fill(hits.begin(), hits.end(), 0);
    for (int sy = 0; sy < 4; ++sy) {
      crossings(pts, float(y) + (float(sy) + 0.5f) / 4, cross);
      if (cross.empty()) continue;
      std::sort(cross.begin(), cross.end());
      size_t passed = 0;  // crossings at or left of the sample
      for (int x = x0; x <= x1; ++x)
        for (int sx = 0; sx < 4; ++sx) {
          const float px = float(x) + (float(sx) + 0.5f) / 4;
          while (passed < cross.size() && cross[passed] <= px) ++passed;
          hits[size_t(x - x0)] += int((cross.size() - passed) % 2);
        }
    }
    for (int x = x0; x <= x1; ++x)
      if (const int h = hits[size_t(x - x0)]) img.blend(x, y, col, float(h) / 16.f);
  }
}

void stampFit(RgbaImage& img, const RgbaImage& src, glm::vec2 c, glm::vec2 maxSize, Rgba tint) {
  if (src.empty()) return;
  const float s = std::min(maxSize.x / float(src.width()), maxSize.y / float(src.height()));
  const float w = float(src.width()) * s, h = float(src.height()) * s;
  const int x0 = int(c.x - w / 2), y0 = int(c.y - h / 2);
  for (int y = 0; y < int(h); ++y)
    for (int x = 0; x < int(w); ++x) {
      // Box-filter the source footprint so downscaled text stays smooth.
      const int sx0 = int(float(x) / s), sx1 = std::max(sx0 + 1, int(float(x + 1) / s));
      const int sy0 = int(float(y) / s), sy1 = std::max(sy0 + 1, int(float(y + 1) / s));
      float r = 0, g = 0, b = 0, a = 0;
      int n = 0;
      for (int yy = sy0; yy < std::min(sy1, src.height()); ++yy)
        for (int xx = sx0; xx < std::min(sx1, src.width()); ++xx, ++n) {
          const Rgba p = src.at(xx, yy);
          const float pa = float(p.a) / 255.f;
          r += float(p.r) * pa, g += float(p.g) * pa, b += float(p.b) * pa, a += pa;
        }
      if (n == 0 || a <= 0) continue;
      const Rgba col{uint8_t(r / a * float(tint.r) / 255.f), uint8_t(g / a * float(tint.g) / 255.f),
                     uint8_t(b / a * float(tint.b) / 255.f), tint.a};
      img.blend(x0 + x, y0 + y, col, a / float(n));
    }
}

}  // namespace paint
