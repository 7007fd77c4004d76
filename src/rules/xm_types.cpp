#include "rules/xm_types.h"

#include <array>

#include "rules/block_catalogue.h"

namespace {

template <std::size_t N, class E>
const char* nameOf(const std::array<const char*, N>& names, E v) {
  // Going through uint32_t turns a negative value into a large index: -1 becomes 4294967295, fails
  // the bound check and yields "?".
  const auto i = static_cast<std::size_t>(static_cast<std::uint32_t>(v));
  return i < N ? names[i] : "?";
}

}  // namespace

const char* ToString(XMFType v) {
  const auto i = static_cast<std::size_t>(static_cast<std::uint32_t>(v));
  return i < HitRows().size() ? HitRows()[i].name : "?";
}

const char* ToString(MarkType v) {
  static constexpr std::array<const char*, 7> names{"NONE", "CENTER", "MOVE", "FALL", "FILL", "CLEAR", "ELIMATE"};
  return nameOf(names, v);
}

const char* ToString(CellState v) {
  static constexpr std::array<const char*, 2> names{"NOR", "OPER"};
  return nameOf(names, v);
}

const char* ToString(GenRealBrickState v) {
  static constexpr std::array<const char*, 2> names{"IDLE", "GENING"};
  return nameOf(names, v);
}
