/*
 * Gives the enumerations printable names by using each value as an index into a table, so a
 * table's order must follow the enumerator values.
 */
#include "rules/xm_types.h"

#include <array>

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
  // With the size fixed at 16, a name left out would leave a null pointer at the end.
  static constexpr std::array<const char*, 16> names{
      "MERGE",        "KICK_NOR",         "KICK_EMPTY",    "KICK_COIN", "KICK_QUESTION", "ELIMATE_NOR",
      "DOUBLE_NOR",   "ELIMATE_EMPTY",    "ELIMATE_COIN",  "ELIMATE_QUESTION",
      "ELIMATE_BRICK", "REBOUND",         "BOMB",          "HORIZENTAL", "VERTICAL",    "CLEAR"};
  return nameOf(names, v);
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
