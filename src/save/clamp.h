#pragma once
#include <algorithm>
#include <cstdint>

// Adds to a stored count and holds it within [0, hi]; the sum is taken wide so that no
// amount can overflow it. Returns the new count.
inline std::int32_t AddClamped(std::int32_t& count, std::int32_t toAdd, std::int32_t hi) {
  count = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{count} + toAdd, 0, hi));
  return count;
}
