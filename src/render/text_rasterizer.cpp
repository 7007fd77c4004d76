#include "render/text_rasterizer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include "desktop/font_locator.h"
#include "ground/logger.h"
#include "lang/lang_utils.h"
#include "render/text_layout.h"

namespace {

double nowSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// The text's code points as SDL2_ttf reads them (byte order marks skipped), each with
// its bytes.
std::vector<TextRasterizer::Code> TextRasterizer::codePoints(std::string_view text) {
  std::vector<Code> codes;
  for (size_t i = 0; i < text.size();) {
    const Utf8Char c = DecodeUtf8(text, i);
    if (c.code != 0xFEFF && c.code != 0xFFFE) codes.push_back({c.code, text.substr(i, c.size)});
    i += c.size;
  }
  return codes;
}

namespace {

// How far SDL2_ttf moves the pen past the glyph, to a sixteenth of a pixel: the metrics
// give it rounded up (and, in bold, widened), while a line advances by the exact amount
// and rounds where each glyph lands. Read off a line of the glyph (its UTF-8 bytes)
// repeated.
double penAdvance(TTF_Font* f, std::string_view utf8, int rounded) {
  constexpr int kRepeats = 17;
  const std::string one(utf8);
  std::string many;
  for (int i = 0; i < kRepeats; ++i) many += one;
  int w1 = 0, wn = 0, h = 0;
  if (TTF_SizeUTF8(f, one.c_str(), &w1, &h) != 0 || TTF_SizeUTF8(f, many.c_str(), &wn, &h) != 0 || wn <= w1)
    return rounded;
  return double(wn - w1) / (kRepeats - 1);
}

// Puts the coverage into `dst` as colour c at (ox, oy), each pixel as blend puts it; the
// source alpha of each coverage byte is worked out once.
void stamp(RgbaImage& dst, const std::vector<uint8_t>& cover, int w, int h, int ox, int oy, Rgba c) {
  std::array<float, 256> alpha{};
  for (int a = 1; a < 256; ++a) alpha[size_t(a)] = RgbaImage::SourceAlpha(c, float(a) / 255.f);
  const int x0 = std::max(0, -ox), x1 = std::min(w, dst.width() - ox);
  const int y0 = std::max(0, -oy), y1 = std::min(h, dst.height() - oy);
  Rgba* px = reinterpret_cast<Rgba*>(dst.data());
  for (int y = y0; y < y1; ++y) {
    const uint8_t* row = cover.data() + size_t(y) * size_t(w);
    Rgba* out = px + size_t(oy + y) * size_t(dst.width()) + size_t(ox);
    for (int x = x0; x < x1; ++x)
      if (const uint8_t a = row[x]) RgbaImage::Over(out[x], c, alpha[a]);
  }
}

}  // namespace

TextRasterizer::Busy::Busy(TextRasterizer& text) : _text(text) {
  if (_text._busyDepth++ == 0) _start = nowSeconds();
}

TextRasterizer::Busy::~Busy() {
  if (--_text._busyDepth == 0) _text._busySeconds += nowSeconds() - _start;
}

TextRasterizer::TextRasterizer(std::string fontFile) : _fontFile(std::move(fontFile)) {
  const std::string_view fontLang = LangUtils::language().fontLang;
  if (_fontFile.empty()) _fontFile = FindFont(fontLang);
  if (_fontFile.empty()) {
    // Boxes for the words beat blank labels: block numbers and coins still read.
    _fontFile = FindAnyFont();
    Logger::LogError(MissingFontMessage(fontLang, _fontFile));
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

uint32_t TextRasterizer::key(int pixelSize, int outlinePx, bool bold) {
  return uint32_t(std::clamp(pixelSize, 0, 0xffff)) | uint32_t(std::clamp(outlinePx, 0, 0x7f)) << 16 |
         (bold ? 1u << 23 : 0u);
}

// One face, set to the kind asked for: every open face of a large Chinese font costs
// memory, and the hinter studies each face's scripts once, which takes milliseconds.
TTF_Font* TextRasterizer::font(int pixelSize, int outlinePx, bool bold) {
  if (!_font && !_openFailed) {
    _font = TTF_OpenFontIndex(_fontFile.c_str(), pixelSize, 0);
    if (!_font) {
      Logger::LogError("TextRasterizer: cannot open font " + _fontFile + ": " + TTF_GetError());
      _openFailed = true;
      return nullptr;
    }
    TTF_SetFontHinting(_font, TTF_HINTING_LIGHT);
    _fontKind = key(pixelSize, 0, false);
  }
  if (!_font) return nullptr;
  const uint32_t want = key(pixelSize, outlinePx, bold);
  if (want == _fontKind) return _font;
  if (TTF_SetFontSize(_font, pixelSize) != 0) {
    Logger::LogErrorFormat("TextRasterizer: the font cannot be set to {0} px: {1}", pixelSize, TTF_GetError());
    _fontKind = 0;  // unknown: set afresh next time
    return nullptr;
  }
  TTF_SetFontOutline(_font, outlinePx);
  TTF_SetFontStyle(_font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  _fontKind = want;
  return _font;
}

TextRasterizer::Kind* TextRasterizer::kind(int pixelSize, int outlinePx, bool bold) {
  const uint32_t k = key(pixelSize, outlinePx, bold);
  if (auto it = _kinds.find(k); it != _kinds.end()) return &it->second;
  TTF_Font* f = font(pixelSize, outlinePx, bold);
  if (!f) return nullptr;
  Kind made;
  made.outline = outlinePx;
  made.ascent = TTF_FontAscent(f) - 2 * outlinePx;
  made.height = TTF_FontHeight(f);
  return &_kinds.emplace(k, std::move(made)).first->second;
}

TextRasterizer::Kind* TextRasterizer::glyphs(const std::vector<Code>& codes, int pixelSize, int outlinePx,
                                             bool bold, bool drawn) {
  Kind* k = kind(pixelSize, outlinePx, bold);
  if (!k) return nullptr;
  for (const Code& c : codes) {
    const char32_t code = c.code;
    const auto it = k->glyphs.find(code);
    const bool known = it != k->glyphs.end();
    if (known && (it->second.drawn || !drawn)) continue;
    TTF_Font* f = font(pixelSize, outlinePx, bold);
    if (!f) return nullptr;
    Glyph& g = k->glyphs[code];
    if (!known) {
      int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
      if (TTF_GlyphMetrics32(f, code, &minx, &maxx, &miny, &maxy, &advance) == 0) {
        g.advance = penAdvance(f, c.bytes, advance);
        g.left = minx;
        g.width = maxx - minx - 2 * outlinePx;
        g.top = maxy - 2 * outlinePx;
        g.rows = g.top - miny;
      }
    }
    if (!drawn) continue;
    g.drawn = true;
    ++_rasterised;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f, code, SDL_Color{255, 255, 255, 255});
    if (!s) continue;  // a space: no ink
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!conv) continue;
    // Where SDL2_ttf put the pen and the baseline in a line of this one glyph.
    const int penX = std::max(0, -g.left) + outlinePx;
    const int baseY = std::max(0, g.top - k->ascent) + outlinePx + k->ascent;
    const auto alpha = [conv](int x, int y) {
      return static_cast<const uint8_t*>(conv->pixels)[y * conv->pitch + x * 4 + 3];
    };
    int x0 = conv->w, y0 = conv->h, x1 = -1, y1 = -1;
    for (int y = 0; y < conv->h; ++y)
      for (int x = 0; x < conv->w; ++x)
        if (alpha(x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    if (x1 >= x0) {
      g.inkX = x0 - penX;
      g.inkY = y0 - baseY;
      g.inkW = x1 - x0 + 1;
      g.inkH = y1 - y0 + 1;
      g.ink.resize(size_t(g.inkW) * size_t(g.inkH));
      for (int y = 0; y < g.inkH; ++y)
        for (int x = 0; x < g.inkW; ++x) g.ink[size_t(y) * size_t(g.inkW) + size_t(x)] = alpha(x0 + x, y0 + y);
    }
    SDL_FreeSurface(conv);
  }
  return k;
}

// The line laid out as SDL2_ttf lays it (pen advanced glyph by glyph, the box grown to
// every glyph and the last advance, the outline around it), from the kind's glyphs.
TextRasterizer::Coverage TextRasterizer::compose(const std::vector<Code>& codes, int pixelSize, int outlinePx,
                                                 bool bold) {
  const Kind* k = glyphs(codes, pixelSize, outlinePx, bold, true);
  if (!k || codes.empty()) return {};
  std::vector<int> pens;
  double pen = 0;
  int x = 0, minx = 0, maxx = 0, miny = 0, maxy = k->height;
  for (size_t i = 0; i < codes.size(); ++i) {
    const Glyph& g = k->glyphs.at(codes[i].code);
    if (i > 0) pen += k->glyphs.at(codes[i - 1].code).advance;
    x = int(std::lround(pen));
    pens.push_back(x);
    minx = std::min(minx, x + g.left);
    maxx = std::max(maxx, x + g.left + g.width);
    miny = std::min(miny, k->ascent - g.top);
    maxy = std::max(maxy, k->ascent - g.top + g.rows);
  }
  maxx = std::max(maxx, int(std::floor(pen + k->glyphs.at(codes.back().code).advance)));
  Coverage out;
  out.w = maxx - minx;
  if (out.w <= 0) return {};
  out.w += 2 * outlinePx;
  out.h = maxy - miny + 2 * outlinePx;
  out.px.assign(size_t(out.w) * size_t(out.h), 0);
  const int startX = std::max(0, -minx) + outlinePx;
  const int baseY = std::max(0, -miny) + outlinePx + k->ascent;
  for (size_t i = 0; i < codes.size(); ++i) {
    const Glyph& g = k->glyphs.at(codes[i].code);
    const int ox = startX + pens[i] + g.inkX, oy = baseY + g.inkY;
    const int x0 = std::max(0, -ox), x1 = std::min(g.inkW, out.w - ox);
    for (int y = std::max(0, -oy); y < std::min(g.inkH, out.h - oy); ++y) {
      const uint8_t* ink = g.ink.data() + size_t(y) * size_t(g.inkW);
      uint8_t* row = out.px.data() + size_t(oy + y) * size_t(out.w) + ox;
      for (int x = x0; x < x1; ++x) row[x] = std::max(row[x], ink[x]);
    }
  }
  return out;
}

RgbaImage TextRasterizer::Render(const std::string& text, int pixelSize, int outlinePx, bool bold) {
  if (!hasFont() || text.empty() || pixelSize <= 0) return {};
  const Busy busy(*this);
  const std::vector<Code> codes = codePoints(text);
  const Coverage inner = compose(codes, pixelSize, 0, bold);
  if (inner.px.empty()) return {};
  RgbaImage img;
  if (outlinePx > 0) {
    const Coverage ring = compose(codes, pixelSize, outlinePx, bold);
    if (!ring.px.empty()) {
      img = RgbaImage(ring.w, ring.h, {20, 20, 20, 0});
      stamp(img, ring.px, ring.w, ring.h, 0, 0, {20, 20, 20, 255});
      stamp(img, inner.px, inner.w, inner.h, outlinePx, outlinePx, {255, 255, 255, 255});
    }
  }
  if (img.empty()) {
    img = RgbaImage(inner.w, inner.h, {255, 255, 255, 0});
    stamp(img, inner.px, inner.w, inner.h, 0, 0, {255, 255, 255, 255});
  }
  return img;
}

void TextRasterizer::Prepare(std::string_view text, int pixelSize, int outlinePx, bool bold) {
  if (!hasFont() || text.empty() || pixelSize <= 0) return;
  const Busy busy(*this);
  const std::vector<Code> codes = codePoints(text);
  glyphs(codes, pixelSize, 0, bold, true);
  if (outlinePx > 0) glyphs(codes, pixelSize, outlinePx, bold, true);
}

float TextRasterizer::Measure(std::string_view text, int pixelSize, bool bold) {
  if (!hasFont() || text.empty() || pixelSize <= 0) return 0;
  const Busy busy(*this);
  const std::vector<Code> codes = codePoints(text);
  const Kind* k = glyphs(codes, pixelSize, 0, bold, false);
  if (!k || codes.empty()) return 0;
  double pen = 0;
  int minx = 0, maxx = 0;
  for (size_t i = 0; i < codes.size(); ++i) {
    const Glyph& g = k->glyphs.at(codes[i].code);
    if (i > 0) pen += k->glyphs.at(codes[i - 1].code).advance;
    const int x = int(std::lround(pen));
    minx = std::min(minx, x + g.left);
    maxx = std::max(maxx, x + g.left + g.width);
  }
  maxx = std::max(maxx, int(std::floor(pen + k->glyphs.at(codes.back().code).advance)));
  return float(maxx - minx);
}
