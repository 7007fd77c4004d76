#pragma once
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
