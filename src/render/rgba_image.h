#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// A CPU picture, 8-bit RGBA, rows top to bottom: what labels, icons and screenshots are
// made of before they reach GL or a file.
struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
};

class RgbaImage {
 public:
  RgbaImage() = default;
  RgbaImage(int w, int h, Rgba fill = {}) : _w(w), _h(h), _px(size_t(w) * size_t(h), fill) {}

  int width() const { return _w; }
  int height() const { return _h; }
  bool empty() const { return _px.empty(); }
  const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(_px.data()); }
  uint8_t* data() { return reinterpret_cast<uint8_t*>(_px.data()); }

  Rgba at(int x, int y) const { return _px[size_t(y) * size_t(_w) + size_t(x)]; }
  void set(int x, int y, Rgba c) { _px[size_t(y) * size_t(_w) + size_t(x)] = c; }
  // Source-over blend of c with coverage `cover` (0..1), clipped to the picture.
  void blend(int x, int y, Rgba c, float cover);
  // The source alpha blend gives c at coverage `cover`, and c over d at that alpha:
  // blend is Over(pixel, c, SourceAlpha(c, cover)), for painters that blend many pixels.
  static float SourceAlpha(Rgba c, float cover) { return std::clamp(cover, 0.f, 1.f) * float(c.a) / 255.f; }
  static void Over(Rgba& d, Rgba c, float sa) {
    if (sa <= 0) return;
    // The two cases most pixels of a painted picture meet, as the formula below works
    // them out: onto nothing, the colour at its own coverage; fully over, the colour.
    if (d.a == 0 || sa == 1) {
      d = {c.r, c.g, c.b, uint8_t(std::min(255.f, sa * 255.f + 0.5f))};
      return;
    }
    const float da = float(d.a) / 255.f;
    const float oa = sa + da * (1 - sa);
    auto mix = [&](uint8_t s, uint8_t t) {
      return uint8_t(std::clamp((float(s) * sa + float(t) * da * (1 - sa)) / oa, 0.f, 255.f) + 0.5f);
    };
    d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), uint8_t(std::min(255.f, oa * 255.f + 0.5f))};
  }

  void flipRows();
  // Half the size, each pixel the rounded mean of a 2 x 2 block (a lone last row or
  // column is read twice): the next mip level, as GL makes it.
  RgbaImage halved() const;
  // The image as PNG bytes; empty when it has no pixels.
  std::string encodePng() const;
  // Writes the PNG to a new or regular file (never through a link, never a device);
  // false with the reason when it is refused or any write or the close fails (a full
  // disk must not leave a cut file reported as saved).
  bool writePng(const std::string& path, std::string& error) const;

 private:
  int _w = 0, _h = 0;
  std::vector<Rgba> _px;
};
