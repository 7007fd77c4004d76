#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// How a label's text is laid out in lines: "\n" always breaks; with a width, a line
// also breaks at a space, or between two CJK characters, before it grows wider. A word
// wider than a whole line is broken between its characters. A paragraph that wraps is
// balanced: as many lines as filling each in turn gives, of even length. Pure: the
// caller measures.
using MeasureText = std::function<float(std::string_view)>;

// maxWidth <= 0: lines break at "\n" only. Spaces at a wrapped line's ends are dropped.
std::vector<std::string> BreakLines(std::string_view text, float maxWidth, const MeasureText& measure);

// The largest pixel size up to `px` at which every line is at most `maxWidth` wide (4 at
// the least). Glyph widths do not scale exactly with the size, so the answer is measured.
int FitPixelSize(const std::vector<std::string>& lines, int px, float maxWidth,
                 const std::function<float(std::string_view, int)>& measure);

// The UTF-8 character starting at text[i] (its code point and byte length; a broken
// sequence counts as one byte of U+FFFD).
struct Utf8Char {
  char32_t code = 0;
  size_t size = 1;
};
Utf8Char DecodeUtf8(std::string_view text, size_t i);

bool IsCjk(char32_t c);
