#include "render/text_layout.h"

#include <algorithm>
#include <cmath>

namespace {

// Closing marks stay with the character before them, opening marks with the one after.
bool closing(char32_t c) {
  static constexpr std::u32string_view marks = U"，。、；：！？）］｝」』》〉】〕〗”’…·～％";
  return marks.find(c) != std::u32string_view::npos;
}
bool opening(char32_t c) {
  static constexpr std::u32string_view marks = U"（［｛「『《〈【〔〖“‘";
  return marks.find(c) != std::u32string_view::npos;
}

bool breakBetween(char32_t a, char32_t b) { return IsCjk(a) && IsCjk(b) && !closing(b) && !opening(a); }

// A run of text no line breaks inside, and whether a space stood before it.
struct Segment {
  std::string text;
  bool spaceBefore = false;
};

std::vector<Segment> segments(std::string_view para) {
  std::vector<Segment> out;
  Segment cur;
  bool space = false;
  char32_t last = 0;
  for (size_t i = 0; i < para.size();) {
    const Utf8Char ch = DecodeUtf8(para, i);
    const std::string_view bytes = para.substr(i, ch.size);
    i += ch.size;
    if (ch.code == U' ' || ch.code == U'\t') {
      if (!cur.text.empty()) out.push_back(std::move(cur));
      cur = {};
      space = true;
      continue;
    }
    if (!cur.text.empty() && breakBetween(last, ch.code)) {
      out.push_back(std::move(cur));
      cur = {};
    }
    if (cur.text.empty()) {
      cur.spaceBefore = space;
      space = false;
    }
    cur.text += bytes;
    last = ch.code;
  }
  if (!cur.text.empty()) out.push_back(std::move(cur));
  return out;
}

// Greedy filling of one paragraph's lines.
struct Filler {
  float maxWidth;
  const MeasureText& measure;
  std::vector<std::string>& lines;
  std::string line;

  bool fits(const std::string& s) const { return measure(s) <= maxWidth; }

  // A segment too wide for a line of its own goes in character by character.
  void split(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
      const size_t n = DecodeUtf8(text, i).size;
      std::string candidate = line + std::string(text.substr(i, n));
      if (!line.empty() && !fits(candidate)) {
        lines.push_back(std::move(line));
        candidate = std::string(text.substr(i, n));
      }
      line = std::move(candidate);
      i += n;
    }
  }

  void add(const Segment& seg) {
    if (!line.empty()) {
      std::string candidate = line + (seg.spaceBefore ? " " : "") + seg.text;
      if (fits(candidate)) {
        line = std::move(candidate);
        return;
      }
      lines.push_back(std::move(line));
      line.clear();
    }
    if (fits(seg.text))
      line = seg.text;
    else
      split(seg.text);
  }
};

std::vector<std::string> fill(std::string_view para, float width, const MeasureText& measure) {
  std::vector<std::string> lines;
  Filler filler{width, measure, lines, {}};
  for (const Segment& seg : segments(para)) filler.add(seg);
  lines.push_back(std::move(filler.line));
  return lines;
}

// The narrowest width that keeps the greedy line count: the lines come out of even
// length, with no lone word left on the last one.
std::vector<std::string> balanced(std::string_view para, float maxWidth, const MeasureText& measure) {
  std::vector<std::string> best = fill(para, maxWidth, measure);
  if (best.size() < 2) return best;
  float lo = 0, hi = maxWidth;
  for (int i = 0; i < 12; ++i) {
    const float mid = (lo + hi) / 2;
    std::vector<std::string> lines = fill(para, mid, measure);
    if (lines.size() > best.size()) {
      lo = mid;
      continue;
    }
    hi = mid;
    best = std::move(lines);
  }
  return best;
}

}  // namespace

Utf8Char DecodeUtf8(std::string_view s, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  const Utf8Char bad{0xFFFD, 1};
  if (b < 0x80) return {b, 1};
  const size_t n = b >= 0xF0 && b < 0xF8 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
  if (n == 0 || b >= 0xF8 || i + n > s.size()) return bad;
  char32_t c = b & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return bad;
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  return {c, n};
}

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) ||   // radicals, CJK punctuation, kana, ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||   // hangul
         (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
         (c >= 0xFE30 && c <= 0xFE4F) ||   // compatibility forms
         (c >= 0xFF00 && c <= 0xFFEF) ||   // full-width forms
         (c >= 0x20000 && c <= 0x3FFFF);   // supplementary ideographs
}

int FitPixelSize(const std::vector<std::string>& lines, int px, float maxWidth,
                 const std::function<float(std::string_view, int)>& measure) {
  constexpr int kSmallest = 4;
  auto widest = [&](int size) {
    float w = 0;
    for (const std::string& l : lines) w = std::max(w, measure(l, size));
    return w;
  };
  const float atPx = widest(px);
  if (atPx <= maxWidth || px <= kSmallest) return px;
  // The proportional guess, then one pixel at a time either way: hinting makes widths
  // grow a little unevenly with the size.
  int size = std::clamp(int(std::floor(float(px) * maxWidth / atPx)), kSmallest, px - 1);
  while (size + 1 < px && widest(size + 1) <= maxWidth) ++size;
  while (size > kSmallest && widest(size) > maxWidth) --size;
  return size;
}

std::vector<std::string> BreakLines(std::string_view text, float maxWidth, const MeasureText& measure) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string_view para = text.substr(start, end - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    if (maxWidth <= 0) {
      lines.emplace_back(para);
    } else {
      for (std::string& line : balanced(para, maxWidth, measure)) lines.push_back(std::move(line));
    }
    if (end >= text.size()) break;
    start = end + 1;
  }
  return lines;
}
