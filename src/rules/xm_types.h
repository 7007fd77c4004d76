#pragma once
#include <cstdint>

// The kind of a hit.
enum class XMFType : std::int32_t {
  MERGE = 0,
  KICK_NOR = 1,
  KICK_EMPTY = 2,
  KICK_COIN = 3,
  KICK_QUESTION = 4,
  ELIMATE_NOR = 5,
  DOUBLE_NOR = 6,
  ELIMATE_EMPTY = 7,
  ELIMATE_COIN = 8,
  ELIMATE_QUESTION = 9,
  ELIMATE_BRICK = 10,
  REBOUND = 11,
  BOMB = 12,
  HORIZENTAL = 13,
  VERTICAL = 14,
  CLEAR = 15,
};

// The kind of one recorded cell movement.
enum class MarkType : std::int32_t { NONE = 0, CENTER = 1, MOVE = 2, FALL = 3, FILL = 4, CLEAR = 5, ELIMATE = 6 };

// OPER: the cell took part in a merge of the current pass.
enum class CellState : std::int32_t { NOR = 0, OPER = 1 };

// GENING: refills may create real bricks.
enum class GenRealBrickState : std::int32_t { IDLE = 0, GENING = 1 };

// The value's name as written in the code ("HORIZENTAL", "GENING"); "?" for a value
// outside the enumeration.
const char* ToString(XMFType v);
const char* ToString(MarkType v);
const char* ToString(CellState v);
const char* ToString(GenRealBrickState v);
