#include "ground/random.h"

#include <cmath>

int SystemRandom::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Lemire's multiply-and-reject: unbiased, and the draws the desktop has always made.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo);
  std::uint64_t product = std::uint64_t{next()} * span;
  if (static_cast<std::uint32_t>(product) < span) {
    const std::uint32_t threshold = (0u - span) % span;
    while (static_cast<std::uint32_t>(product) < threshold) product = std::uint64_t{next()} * span;
  }
  const auto offset = static_cast<std::uint32_t>(product >> 32);
  return static_cast<int>(static_cast<std::int64_t>(lo) + offset);
}

float SystemRandom::Range(float lo, float hi) {
  if (!(hi > lo)) return lo;
  // One 32-bit draw scaled into [0, 1), rounded to float; a draw that rounds up to 1 is
  // the float just below it.
  float unit = static_cast<float>(next()) / 4294967296.0f;
  if (unit >= 1.0f) unit = std::nextafter(1.0f, 0.0f);
  // Two statements: no compiler may fuse them into one multiply-add on one platform only.
  const float scaled = unit * (hi - lo);
  return scaled + lo;
}
