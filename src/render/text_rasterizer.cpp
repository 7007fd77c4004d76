#include "render/text_rasterizer.h"

#include <SDL_ttf.h>

#include "desktop/font_locator.h"
#include "ground/logger.h"

namespace {

// Copies a blended ARGB surface's coverage into `dst` as colour c at (ox, oy).
void stamp(RgbaImage& dst, SDL_Surface* src, int ox, int oy, Rgba c) {
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
  if (!conv) return;
  for (int y = 0; y < conv->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(conv->pixels) + y * conv->pitch;
    for (int x = 0; x < conv->w; ++x) dst.blend(ox + x, oy + y, c, float(row[x * 4 + 3]) / 255.f);
  }
  SDL_FreeSurface(conv);
}

}  // namespace

TextRasterizer::TextRasterizer(std::string fontFile) : _fontFile(std::move(fontFile)) {
  if (_fontFile.empty()) _fontFile = FindChineseFont();
  if (_fontFile.empty()) {
    // Boxes for the Chinese words beat blank labels: block numbers and coins still read.
    _fontFile = FindAnyFont();
    Logger::LogError(MissingFontMessage(_fontFile));
    if (_fontFile.empty()) return;
  }
  if (TTF_Init() != 0) {
    Logger::LogError(std::string("TextRasterizer: TTF_Init failed: ") + TTF_GetError());
    _fontFile.clear();
    return;
  }
  _ttfUp = true;
}

TextRasterizer::~TextRasterizer() {
  if (_font) TTF_CloseFont(_font);
  if (_ttfUp) TTF_Quit();
}

// One font face serves every size and style: each open face of a large Chinese font
// costs memory, and the rendered labels are cached by the callers anyway.
TTF_Font* TextRasterizer::font(int pixelSize, int outlinePx, bool bold) {
  if (!_font && !_openFailed) {
    _font = TTF_OpenFontIndex(_fontFile.c_str(), pixelSize, 0);
    if (!_font) {
      Logger::LogError("TextRasterizer: cannot open font " + _fontFile + ": " + TTF_GetError());
      _openFailed = true;
      return nullptr;
    }
    TTF_SetFontHinting(_font, TTF_HINTING_LIGHT);
    _size = pixelSize;
  }
  if (!_font) return nullptr;
  if (pixelSize != _size && TTF_SetFontSize(_font, pixelSize) == 0) _size = pixelSize;
  if (outlinePx != TTF_GetFontOutline(_font)) TTF_SetFontOutline(_font, outlinePx);
  const int style = bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
  if (style != TTF_GetFontStyle(_font)) TTF_SetFontStyle(_font, style);
  return _font;
}

RgbaImage TextRasterizer::Render(const std::string& text, int pixelSize, int outlinePx, bool bold) {
  if (!hasFont() || text.empty() || pixelSize <= 0) return {};
  TTF_Font* fill = font(pixelSize, 0, bold);
  if (!fill) return {};
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* inner = TTF_RenderUTF8_Blended(fill, text.c_str(), white);
  if (!inner) return {};
  RgbaImage img;
  if (outlinePx > 0) {
    TTF_Font* outer = font(pixelSize, outlinePx, bold);
    SDL_Surface* ring = outer ? TTF_RenderUTF8_Blended(outer, text.c_str(), white) : nullptr;
    if (outer) TTF_SetFontOutline(outer, 0);
    if (ring) {
      img = RgbaImage(ring->w, ring->h, {20, 20, 20, 0});
      stamp(img, ring, 0, 0, {20, 20, 20, 255});
      stamp(img, inner, outlinePx, outlinePx, {255, 255, 255, 255});
      SDL_FreeSurface(ring);
    }
  }
  if (img.empty()) {
    img = RgbaImage(inner->w, inner->h, {255, 255, 255, 0});
    stamp(img, inner, 0, 0, {255, 255, 255, 255});
  }
  SDL_FreeSurface(inner);
  return img;
}

float TextRasterizer::Measure(std::string_view text, int pixelSize, bool bold) {
  if (!hasFont() || text.empty() || pixelSize <= 0) return 0;
  TTF_Font* f = font(pixelSize, 0, bold);
  int w = 0, h = 0;
  if (!f || TTF_SizeUTF8(f, std::string(text).c_str(), &w, &h) != 0) return 0;
  return float(w);
}
