#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "render/rgba_image.h"

typedef struct _TTF_Font TTF_Font;

// Turns UTF-8 text into a white picture (optionally with a black outline) through
// SDL2_ttf. Colour is applied later by the renderer, so one picture serves every tint.
class TextRasterizer {
 public:
  // fontFile empty: find one with fontconfig. Without a font every Render is empty.
  explicit TextRasterizer(std::string fontFile = {});
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  bool hasFont() const { return !_fontFile.empty(); }
  const std::string& fontFile() const { return _fontFile; }
  RgbaImage Render(const std::string& text, int pixelSize, int outlinePx = 0, bool bold = false);
  // Width in pixels of one line of text without outline; 0 without a font.
  float Measure(std::string_view text, int pixelSize, bool bold = false);

 private:
  TTF_Font* font(int pixelSize, int outlinePx, bool bold);

  std::string _fontFile;
  bool _ttfUp = false;
  TTF_Font* _font = nullptr;
  int _size = 0;
  bool _openFailed = false;
};
