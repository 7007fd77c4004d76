#include "render/rgba_image.h"

#include <stb_image_write.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "ground/output_file.h"

void RgbaImage::blend(int x, int y, Rgba c, float cover) {
  if (x < 0 || y < 0 || x >= _w || y >= _h) return;
  Over(_px[size_t(y) * size_t(_w) + size_t(x)], c, SourceAlpha(c, cover));
}

void RgbaImage::flipRows() {
  for (int y = 0; y < _h / 2; ++y)
    std::swap_ranges(_px.begin() + y * _w, _px.begin() + (y + 1) * _w, _px.begin() + (_h - 1 - y) * _w);
}

RgbaImage RgbaImage::halved() const {
  if (empty()) return {};
  RgbaImage out(std::max(1, _w / 2), std::max(1, _h / 2));
  for (int y = 0; y < out._h; ++y)
    for (int x = 0; x < out._w; ++x) {
      const int x0 = std::min(2 * x, _w - 1), x1 = std::min(2 * x + 1, _w - 1);
      const int y0 = std::min(2 * y, _h - 1), y1 = std::min(2 * y + 1, _h - 1);
      const Rgba a = at(x0, y0), b = at(x1, y0), c = at(x0, y1), d = at(x1, y1);
      auto mean = [](int p, int q, int r, int s) { return uint8_t((p + q + r + s + 2) / 4); };
      out.set(x, y, {mean(a.r, b.r, c.r, d.r), mean(a.g, b.g, c.g, d.g), mean(a.b, b.b, c.b, d.b), mean(a.a, b.a, c.a, d.a)});
    }
  return out;
}

std::string RgbaImage::encodePng() const {
  std::string out;
  if (empty()) return out;
  auto append = [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size_t(size)); };
  if (stbi_write_png_to_func(append, &out, _w, _h, 4, data(), _w * 4) == 0) out.clear();
  return out;
}

bool RgbaImage::writePng(const std::string& path, std::string& error) const {
  const std::string bytes = encodePng();
  if (bytes.empty()) {
    error = "no image to write";
    return false;
  }
  // Only a regular file (or a new one) is written: a link, a pipe or a device is refused.
  if (WriteOutputFile(path, bytes, error)) return true;
  // A cut picture is worse than none; whatever else is at the path is left alone.
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) std::remove(path.c_str());
  return false;
}
