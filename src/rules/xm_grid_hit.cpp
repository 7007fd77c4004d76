#include "rules/xm_grid.h"
#include "rules/block_catalogue.h"
#include "rules/xm_utils.h"
#include "ground/logger.h"

XMGet XMGrid::OnGet(int type, int index) {
  if (index < 0 || index >= _size) {
    // Nothing in the grid to hit: the block bounces and the wall stays as it is.
    Logger::LogErrorFormat("XMGrid.OnGet index: {0} outside the grid, type: {1}", index, type);
    return XMGet(XMFType::REBOUND, type, index, CELL_NONE, {}, {}, 0, 0, 0, false);
  }
  const int before = gridType[index];
  const XMFType kind = HitKindOf(type, before);
  std::vector<XMFMark> getList;
  bool fallFirst = false;
  int toType = before;

  switch (kind) {
    case XMFType::MERGE:
      toType = type + 1;
      gridType[index] = toType;
      break;
    case XMFType::KICK_EMPTY:
      fallFirst = true;  // the block first drops onto the stack
      [[fallthrough]];
    case XMFType::KICK_NOR:
    case XMFType::KICK_COIN:
    case XMFType::KICK_QUESTION:
      toType = type;
      gridType[index] = type;
      break;
    case XMFType::ELIMATE_NOR:
    case XMFType::ELIMATE_COIN:
    case XMFType::ELIMATE_QUESTION:
      toType = CELL_NONE;
      if (isOccupied(index)) remove(getList, kind, index);
      break;
    case XMFType::ELIMATE_EMPTY:
    case XMFType::ELIMATE_BRICK:
      toType = CELL_NONE;
      gridType[index] = CELL_NONE;
      break;
    case XMFType::DOUBLE_NOR:
      toType = applyDouble(index, getList);
      break;
    case XMFType::BOMB:
      bomb(index, getList);
      break;
    case XMFType::HORIZENTAL:
      horizontal(index, getList);
      break;
    case XMFType::VERTICAL:
      vertical(index, getList);
      break;
    case XMFType::CLEAR:
      clearAll(kind, getList);
      break;
    case XMFType::REBOUND:
      break;
  }

  std::vector<XMMergeFill> wallList;
  int mergeCnt = 0, fillCnt = 0;
  std::int64_t score = 0;
  bool reach = false;
  _scratch.hit.assign(1, index);
  CheckMergeFills(_scratch.hit, wallList, mergeCnt, fillCnt, score, reach, true, fallFirst);
  return XMGet(kind, type, index, toType, std::move(getList), std::move(wallList), mergeCnt, fillCnt, score, reach);
}

int XMGrid::LandingIndex(int type, int index) const {
  if (index < 0 || index >= _size || HitKindOf(type, gridType[index]) != XMFType::KICK_EMPTY) return index;
  while (index >= _maxCols && gridType[index - _maxCols] == CELL_NONE) index -= _maxCols;
  return index;
}

void XMGrid::remove(std::vector<XMFMark>& getList, XMFType kind, int index) {
  // The mark takes its type from the grid, so it is built before the cell is emptied.
  getList.emplace_back(kind, gridType[index], CELL_NONE, index);
  gridType[index] = CELL_NONE;
}

// A double raises the block one step; a 4096 made so clears the wall, a 2048 breaks
// the real bricks. Returns the raised type.
int XMGrid::applyDouble(int target, std::vector<XMFMark>& getList) {
  const int before = gridType[target];
  // Capped at CELL_VALUE_CLEAR: doubling a block already at the cap clears the wall again instead
  // of stepping past it.
  const int t = before >= CELL_VALUE_CLEAR ? CELL_VALUE_CLEAR : before + 1;
  _checkCanGenRealBrick(t);
  if (t == CELL_VALUE_CLEAR) {
    _resetRealBrickState();
    gridType[target] = t;
    for (int col = 0; col < _maxCols; ++col) {
      for (int row = 0; row < _maxRows; ++row) {
        const int i = ColRow2Index(col, row);
        if (!isOccupied(i)) break;
        if (i != target) {
          remove(getList, XMFType::DOUBLE_NOR, i);
          continue;
        }
        // The target's mark goes to the front wherever the scan meets it, and carries the raised
        // type t; the other marks carry their cell's own type.
        getList.insert(getList.begin(), XMFMark(XMFType::DOUBLE_NOR, t, CELL_NONE, i));
        gridType[i] = CELL_NONE;
      }
    }
    return t;
  }
  if (_checkNeedClearRealBrick(t)) {
    // Every cell is searched, without stopping at gaps. Mind the argument order: isType takes row
    // before column, ColRow2Index column before row.
    for (int col = 0; col < _maxCols; ++col)
      for (int row = 0; row < _maxRows; ++row)
        if (isType(row, col, CELL_BLOCK)) remove(getList, XMFType::DOUBLE_NOR, ColRow2Index(col, row));
    _clearRealBrickState();
  }
  gridType[target] = t;
  return t;
}

void XMGrid::bomb(int target, std::vector<XMFMark>& getList) {
  const Vector2Int c = index2ColRow(target);
  for (int row = c.y - 1; row <= c.y + 1; ++row) {
    for (int col = c.x - 1; col <= c.x + 1; ++col) {
      // Cells beyond the edge are skipped: around column 0, row 0 only four of the nine remain.
      // Real bricks withstand the blast.
      if (!inGrid(row, col)) continue;
      const int i = ColRow2Index(col, row);
      if (isOccupied(i) && gridType[i] != CELL_BLOCK) remove(getList, XMFType::BOMB, i);
    }
  }
}

void XMGrid::horizontal(int target, std::vector<XMFMark>& getList) {
  const Vector2Int c = index2ColRow(target);
  // Each direction skips gaps and stops at a real brick.
  auto sweep = [&](int col, int step) {
    for (; col >= 0 && col < _maxCols; col += step) {
      const int i = ColRow2Index(col, c.y);
      if (!isOccupied(i)) continue;
      if (gridType[i] == CELL_BLOCK) return;
      remove(getList, XMFType::HORIZENTAL, i);
    }
  };
  // The target cell belongs to the first sweep only, so it is not visited twice: from column 2 the
  // order is 2, 3, 4 and on, then 1, 0.
  sweep(c.x, 1);
  sweep(c.x - 1, -1);
}

void XMGrid::vertical(int target, std::vector<XMFMark>& getList) {
  const Vector2Int c = index2ColRow(target);
  // Upwards the stack ends at the first gap; downwards gaps are skipped.
  for (int row = c.y; row < _maxRows; ++row) {
    const int i = ColRow2Index(c.x, row);
    if (!isOccupied(i) || gridType[i] == CELL_BLOCK) break;
    remove(getList, XMFType::VERTICAL, i);
  }
  for (int row = c.y - 1; row >= 0; --row) {
    const int i = ColRow2Index(c.x, row);
    if (!isOccupied(i)) continue;
    if (gridType[i] == CELL_BLOCK) break;
    remove(getList, XMFType::VERTICAL, i);
  }
}

void XMGrid::clearAll(XMFType kind, std::vector<XMFMark>& getList) {
  for (int col = 0; col < _maxCols; ++col) {
    for (int row = 0; row < _maxRows; ++row) {
      const int i = ColRow2Index(col, row);
      // Real bricks get no exception here, unlike in bomb.
      if (!isOccupied(i)) break;
      remove(getList, kind, i);
    }
  }
}
