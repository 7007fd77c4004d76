#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "render/rgba_image.h"

typedef struct _TTF_Font TTF_Font;

// Turns UTF-8 text into a white picture (optionally with a black outline) through
// SDL2_ttf. Colour is applied later by the renderer, so one picture serves every tint.
class TextRasterizer {
 public:
  // Fonts kept open at once, one per size, outline and weight. SDL_ttf drops a font's
  // glyph cache whenever its size, outline or style changes, so a single font switched
  // per label rendered every glyph afresh; a screen uses a handful of kinds.
  static constexpr size_t kOpenFonts = 8;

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
  size_t openFonts() const { return _fonts.size(); }

 private:
  struct Open {
    int size = 0, outline = 0;
    bool bold = false;
    long long used = 0;  // the call that last asked for it
    std::unique_ptr<TTF_Font, void (*)(TTF_Font*)> font;
  };
  TTF_Font* font(int pixelSize, int outlinePx, bool bold);

  std::string _fontFile;
  bool _ttfUp = false;
  std::vector<Open> _fonts;  // before TTF_Quit in the destructor
  long long _calls = 0;
  bool _openFailed = false;
};
