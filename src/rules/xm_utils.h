#pragma once
#include <algorithm>
#include <string>

#include "rules/def.h"
#include "rules/vector2int.h"

// Centre of cell (col, row) in the wall's frame: the six columns are centred on x = 0
// and row 0's blocks rest on y = 0; row -1 is the entry row under the wall. The one
// place of the wall's geometry.
constexpr float CellCenterX(int col) { return static_cast<float>(col) * Def::CELL_SIZE - 1.1625f; }
constexpr float CellCenterY(int row) { return static_cast<float>(row) * Def::CELL_SIZE + 0.225f; }

// Pure helpers over block types and cell indexes.
struct XMUtils {
  static constexpr int MaxCols = 6;
  static constexpr int MaxRows = 9;

  static constexpr float CellX(int col) { return CellCenterX(col); }
  static constexpr float CellY(int row) { return CellCenterY(row); }

  // The aim may cover the centres of columns 0 to 5 and rows 0 to 7.
  static constexpr float minHeight = CellCenterY(0);
  static constexpr float maxHeight = CellCenterY(7);
  static constexpr float leftWall = CellCenterX(0);
  static constexpr float rightWall = CellCenterX(5);

  static bool IsNone(int type) { return type == Def::BLOCK_CELL_NONE; }
  // Unsigned comparison: negative codes are never normal.
  static bool IsNor(int type) {
    return static_cast<unsigned>(type) <= static_cast<unsigned>(Def::BLOCK_TYPE_NOR_MAX);
  }
  static bool CanGenRB(int type) { return type == 9 || type == 10; }
  static bool CanBreakRB(int type, int /*maxType*/) { return type == Def::BLOCK_NEW_START_VALUE; }
  static bool CanBreakRB(int type) { return CanBreakRB(type, 0); }

  // Negative indexes name the entry row -1 under the wall: row rounds towards -infinity.
  static Vector2Int index2ColRow(int index) {
    if (index >= 0) return {index % MaxCols, index / MaxCols};
    return {(index % MaxCols + MaxCols) % MaxCols, -(-(index + 1) / MaxCols) - 1};
  }
  static int ColRow2Index(int col, int row) { return col + row * MaxCols; }
  static int ColRow2Index(Vector2Int colRow) { return ColRow2Index(colRow.x, colRow.y); }

  // 2 << type with the shift count masked to five bits and the result wrapped to 32 bits,
  // as the stored games were scored: defined for every int a loaded grid may hold.
  static int TypeValue(int type) {
    return static_cast<int>(2u << (static_cast<unsigned>(type) & 31u));
  }
  static int TypeToScore(int type) { return TypeValue(type); }
  // Short text for the grid printout.
  static std::string TypeDesc(int type);

  // Is a shot of fireType at a cell holding targetType of any use (chooses the arc colour).
  static bool ValidShoot(int fireType, int targetType);

  // Holds an aim position (anything with float x and y) to the aimable rectangle, or with
  // bounds to its outer edges; z is left alone.
  template <class V>
  static V ClampToValidArea(V tp, bool bounds) {
    const float pad = bounds ? minHeight : 0.0f;
    tp.x = std::clamp(tp.x, leftWall - pad, rightWall + pad);
    tp.y = std::clamp(tp.y, minHeight - pad, maxHeight + pad);
    return tp;
  }
};
