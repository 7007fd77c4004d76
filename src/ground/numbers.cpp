/*
 * Parses a whole text with from_chars where the library offers it for floats, and elsewhere with
 * strtod behind checks that narrow what it accepts.
 */
#include "ground/numbers.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

std::optional<double> ParseDouble(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const char* end = text.data() + text.size();
#if defined(__cpp_lib_to_chars)
  double value = 0;
  const auto [p, ec] = std::from_chars(text.data(), end, value);
  // Stopping early counts as failure too: "1.5x" parses up to the x and is refused.
  if (ec != std::errc() || p != end) return std::nullopt;
  return value;
#else
  // strtod takes more than from_chars: leading spaces, a '+', hex. Refuse those first.
  const std::string_view digits = text.front() == '-' ? text.substr(1) : text;
  if (digits.empty() || digits.front() == '+' || digits.front() == '-') return std::nullopt;
  if (static_cast<unsigned char>(digits.front()) <= ' ') return std::nullopt;
  if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return std::nullopt;
  // strtod needs a terminating null, which a view does not promise.
  const std::string copy(text);
  char* stop = nullptr;
  // strtod sets errno only on failure, so an older ERANGE must be cleared first.
  errno = 0;
  const double value = std::strtod(copy.c_str(), &stop);
  if (stop != copy.c_str() + copy.size() || errno == ERANGE) return std::nullopt;
  return value;
#endif
}
