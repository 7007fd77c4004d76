/*
 * Rewrites a composite format in one pass from left to right. Plain text and doubled braces are
 * copied, and each item is split into index, alignment and spec, then put together again in fmt's
 * order: alignment, zero padding, precision and type. The first part that cannot be converted ends
 * the pass with false, after some output may have been written.
 */
#include "ground/composite_format.h"

#include <cctype>

namespace {

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// ".NET standard numeric format" -> fmt presentation: "d2" -> "02d", "f4" -> ".4f", "x" -> "x".
// Everything is appended rather than assigned: gcc 12 warns falsely (-Wrestrict) on
// string assignment at -O3.
bool convertSpec(std::string_view spec, std::string& fill, std::string& tail) {
  // No spec leaves both parts empty, so fmt uses its default form for the argument's type.
  if (spec.empty()) return true;
  const char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(spec[0])));
  const std::string_view precision = spec.substr(1);
  if (!precision.empty() && !allDigits(precision)) return false;
  const auto zeroPad = [&] {
    if (precision.empty()) return;
    fill.push_back('0');
    fill.append(precision);
  };
  const auto withPrecision = [&](std::string_view fallback, char presentation) {
    tail.push_back('.');
    tail.append(precision.empty() ? fallback : precision);
    tail.push_back(presentation);
  };
  switch (kind) {
    case 'd':
      zeroPad();
      tail.push_back('d');
      return true;
    case 'f':
    case 'n':
      withPrecision("2", 'f');
      return true;
    case 'e':
      withPrecision("6", 'e');
      return true;
    case 'x':
      zeroPad();
      // The letter is taken as written, not lowered, because its case picks the case of the hex
      // digits: "X2" gives "02X".
      tail.push_back(spec[0]);
      return true;
    case 'g':
      // A bare "g" adds nothing and so falls back to fmt's default form; "g3" gives ".3g".
      if (!precision.empty()) withPrecision("", 'g');
      return true;
    default:
      return false;
  }
}

// One "{index[,alignment][:spec]}" item without its braces.
bool convertItem(std::string_view item, std::string& out, std::span<const bool> textArgs) {
  std::string_view spec;
  if (const auto colon = item.find(':'); colon != std::string_view::npos) {
    spec = item.substr(colon + 1);
    item = item.substr(0, colon);
  }
  std::string_view align;
  if (const auto comma = item.find(','); comma != std::string_view::npos) {
    align = item.substr(comma + 1);
    item = item.substr(0, comma);
  }
  // An empty index fails here, so fmt's automatic "{}" counts as malformed, as does an index with
  // spaces.
  if (!allDigits(item)) return false;
  const auto argIndex = static_cast<std::size_t>(std::stoul(std::string(item)));
  // Dropped before the spec is converted, so on a text argument even an unknown spec passes.
  if (argIndex < textArgs.size() && textArgs[argIndex]) spec = {};

  std::string zeroWidth, tail;
  if (!convertSpec(spec, zeroWidth, tail)) return false;

  std::string alignOut;
  if (!align.empty()) {
    // A minus sign means left-aligned. The direction is always written out, since fmt by default
    // aligns text left and numbers right: "{1,-3}" becomes "{1:<3}" and "{0,2:d}" becomes
    // "{0:>2d}".
    const bool left = align[0] == '-';
    const std::string_view width = left ? align.substr(1) : align;
    if (!allDigits(width)) return false;
    alignOut.push_back(left ? '<' : '>');
    alignOut.append(width);
    // fmt has no room for both a width and zero padding of the digits ("{0,4:d2}");
    // the alignment wins, which only matters for formats this game does not use.
    zeroWidth.clear();
  }
  out += '{';
  out += item;
  if (!alignOut.empty() || !zeroWidth.empty() || !tail.empty()) {
    out += ':';
    out += alignOut;
    out += zeroWidth;
    out += tail;
  }
  out += '}';
  return true;
}

}  // namespace

bool toFmtFormat(std::string_view composite, std::string& out, std::span<const bool> textArgs) {
  out.clear();
  out.reserve(composite.size() + 8);
  for (std::size_t i = 0; i < composite.size(); ++i) {
    const char c = composite[i];
    if (c == '}') {
      // Both dialects escape a brace by doubling it, so the pair is copied whole; a single closing
      // brace outside an item is malformed.
      if (i + 1 < composite.size() && composite[i + 1] == '}') {
        out += "}}";
        ++i;
        continue;
      }
      return false;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < composite.size() && composite[i + 1] == '{') {
      out += "{{";
      ++i;
      continue;
    }
    const auto close = composite.find('}', i + 1);
    if (close == std::string_view::npos) return false;
    if (!convertItem(composite.substr(i + 1, close - i - 1), out, textArgs)) return false;
    // Resume at the closing brace; the loop's step then moves past it.
    i = close;
  }
  return true;
}
