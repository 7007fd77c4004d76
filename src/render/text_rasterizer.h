#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "render/rgba_image.h"

typedef struct _TTF_Font TTF_Font;

// Turns UTF-8 text into a white picture (optionally with a black outline) through
// SDL2_ttf. Colour is applied later by the renderer, so one picture serves every tint.
//
// Each glyph of each kind (pixel size, outline, weight) is rasterised once and kept; a
// text is composed from its kind's glyphs, so a counting score rasterises nothing once
// its digits were drawn. One font face serves every kind: SDL2_ttf forgets its own glyphs
// whenever the face is set to another kind, so it is set only to rasterise glyphs that
// are not kept yet, and a kind's glyphs are never dropped for another's.
class TextRasterizer {
 public:
  // fontFile empty: find the device language's font with fontconfig. Without a font every
  // Render is empty.
  explicit TextRasterizer(std::string fontFile = {});
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  bool hasFont() const { return !_fontFile.empty(); }
  const std::string& fontFile() const { return _fontFile; }
  RgbaImage Render(const std::string& text, int pixelSize, int outlinePx = 0, bool bold = false);
  // Makes the glyphs of `text` in that kind (and in its outline's kind) now, so a label
  // of them later is composed without rasterising anything; nothing is drawn.
  void Prepare(std::string_view text, int pixelSize, int outlinePx = 0, bool bold = false);
  // Width in pixels of one line of text without outline; 0 without a font.
  float Measure(std::string_view text, int pixelSize, bool bold = false);
  // Glyphs rasterised so far (each kind's once), and the kinds kept.
  size_t rasterised() const { return _rasterised; }
  size_t kinds() const { return _kinds.size(); }

  // Times a piece of text work (rasterising, measuring, uploading a label) for the
  // frame's text part; one inside another counts once.
  class Busy {
   public:
    explicit Busy(TextRasterizer& text);
    ~Busy();
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    TextRasterizer& _text;
    double _start = 0;
  };
  // Seconds of text work since the last call.
  double TakeBusySeconds() { return std::exchange(_busySeconds, 0.0); }

 private:
  // One glyph of a kind, as SDL2_ttf lays it out: its box against the pen and the
  // baseline, and its coverage cropped to where it has ink.
  struct Glyph {
    double advance = 0;  // the pen's move, in pixels
    int left = 0, width = 0, top = 0, rows = 0;  // SDL2_ttf's box (before the outline)
    bool drawn = false;                          // `ink` is made
    int inkX = 0, inkY = 0, inkW = 0, inkH = 0;  // against the pen and the baseline
    std::vector<uint8_t> ink;
  };
  struct Kind {
    int ascent = 0, height = 0, outline = 0;
    std::unordered_map<char32_t, Glyph> glyphs;
  };
  // A line's coverage, one byte a pixel.
  struct Coverage {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
  };
  struct Code {
    char32_t code;
    std::string_view bytes;  // its UTF-8 in the text
  };
  static std::vector<Code> codePoints(std::string_view text);
  static uint32_t key(int pixelSize, int outlinePx, bool bold);
  TTF_Font* font(int pixelSize, int outlinePx, bool bold);
  Kind* kind(int pixelSize, int outlinePx, bool bold);
  // The kind's glyphs of `codes`, each rasterised (`drawn`) when asked; nullptr without a font.
  Kind* glyphs(const std::vector<Code>& codes, int pixelSize, int outlinePx, bool bold, bool drawn);
  Coverage compose(const std::vector<Code>& codes, int pixelSize, int outlinePx, bool bold);

  std::string _fontFile;
  bool _ttfUp = false;
  TTF_Font* _font = nullptr;
  uint32_t _fontKind = 0;  // what _font is set to
  bool _openFailed = false;
  std::unordered_map<uint32_t, Kind> _kinds;
  size_t _rasterised = 0;
  int _busyDepth = 0;
  double _busySeconds = 0;
};
