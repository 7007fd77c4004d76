#include "app/rgba_image.h"

#include <stb_image_write.h>

#include <algorithm>

void RgbaImage::blend(int x, int y, Rgba c, float cover) {
  if (x < 0 || y < 0 || x >= _w || y >= _h) return;
  const float sa = std::clamp(cover, 0.f, 1.f) * float(c.a) / 255.f;
  if (sa <= 0) return;
  Rgba& d = _px[size_t(y) * size_t(_w) + size_t(x)];
  const float da = float(d.a) / 255.f;
  // oa is above zero because sa is, so mix can divide by it. On a clear pixel the source colour
  // stays unchanged; half coverage of an opaque colour over an opaque pixel gives their mean.
  const float oa = sa + da * (1 - sa);
  auto mix = [&](uint8_t s, uint8_t t) {
    return uint8_t(std::clamp((float(s) * sa + float(t) * da * (1 - sa)) / oa, 0.f, 255.f) + 0.5f);
  };
  d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), uint8_t(std::min(255.f, oa * 255.f + 0.5f))};
}

void RgbaImage::flipRows() {
  // The middle row of an odd height stays in place.
  for (int y = 0; y < _h / 2; ++y)
    std::swap_ranges(_px.begin() + y * _w, _px.begin() + (y + 1) * _w, _px.begin() + (_h - 1 - y) * _w);
}

bool RgbaImage::writePng(const std::string& path) const {
  if (empty()) return false;
  return stbi_write_png(path.c_str(), _w, _h, 4, data(), _w * 4) != 0;
}
