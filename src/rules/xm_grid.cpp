#include "rules/xm_grid.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "rules/xm_utils.h"
#include "ground/logger.h"

namespace {

// Used when the owner injects no source; seeded from the OS once per process.
IRandom& defaultRandom() {
  static SystemRandom random;
  return random;
}

}  // namespace

XMGrid::XMGrid(int maxRows, int maxCols, int minType, int maxType, IRandom* random)
    : _maxRows(std::max(0, maxRows)),
      _maxCols(std::max(0, maxCols)),
      _size(_maxRows * _maxCols),
      _minType(minType),
      _maxType(maxType),
      _random(random ? random : &defaultRandom()) {
  gridState.assign(_size, CellState::NOR);
  gridType.assign(_size, 0);
}

void XMGrid::generate(const std::vector<int>* initGrid, int maxTypeGot) {
  _maxTypeGot = maxTypeGot;
  genRealBrickState = XMUtils::CanGenRB(maxTypeGot) ? GenRealBrickState::GENING : GenRealBrickState::IDLE;

  if (initGrid && static_cast<int>(initGrid->size()) == Def::GRID_SIZE) {
    // A smaller grid than the stored one takes what fits rather than writing past its end.
    const int n = std::min(_size, Def::GRID_SIZE);
    for (int i = 0; i < n; ++i) {
      gridType[i] = (*initGrid)[i];
      if (gridType[i] == CELL_BLOCK) ++_realBrickCnt;
    }
    return;
  }

  for (int index = 0; index < _size; ++index) {
    if (index >= _maxCols) {
      gridType[index] = CELL_NONE;
      continue;
    }
    gridState[index] = CellState::NOR;
    gridType[index] = GenType(false);
    // No two neighbours in the first row are equal; with a single-type range this cannot
    // be met, so the third change stands.
    for (int changes = 0; index > 0 && gridType[index] == gridType[index - 1];) {
      gridType[index] = nextType(gridType[index]);
      if (++changes == 3) {
        const Vector2Int c = index2ColRow(index);
        Logger::LogErrorFormat("XMGrid.generate loop over times, index ({0},{1})", c.y, c.x);
        break;
      }
    }
  }
}

bool XMGrid::isType(int index, int type) const {
  return index >= 0 && index < _size && gridType[index] == type;
}

bool XMGrid::isType(int row, int col, int type) const {
  return inGrid(row, col) && isType(ColRow2Index(col, row), type);
}

Vector2Int XMGrid::index2ColRowAnyWidth(int index) const {
  if (_maxCols <= 0) return {0, 0};
  if (index >= 0) return {index % _maxCols, index / _maxCols};
  const int row = -(-(index + 1) / _maxCols) - 1;
  return {(index % _maxCols + _maxCols) % _maxCols, row};
}

int XMGrid::GenType(bool hasSpecial) {
  if (hasSpecial) {
    // The 1 % draw is made only while real bricks may be generated and fewer than two exist.
    if (genRealBrickState == GenRealBrickState::GENING && _realBrickCnt < RealBrickMaxCnt &&
        _random->Range(0, 100) == 0) {
      ++_realBrickCnt;
      return CELL_BLOCK;
    }
    static const RandPercent<int>& picker = randPercent();  // one lookup, not one per block
    const int special = picker.Rand(*_random);
    if (special != ODDS_DRAW_NORMAL) return special;
  }
  return drawNormal();
}

int XMGrid::drawNormal() {
  const int hi = _maxType == INT_MAX ? INT_MAX : _maxType + 1;
  return _random->Range(_minType, hi);
}

// (type + 1) mod (maxType + 1), computed wide so no range makes it overflow or divide by 0.
int XMGrid::nextType(int type) const {
  const std::int64_t m = static_cast<std::int64_t>(_maxType) + 1;
  if (m == 0) return type;
  return static_cast<int>((static_cast<std::int64_t>(type) + 1) % m);
}

void XMGrid::_checkCanGenRealBrick(int type) {
  if (XMUtils::CanGenRB(type) && genRealBrickState == GenRealBrickState::IDLE)
    genRealBrickState = GenRealBrickState::GENING;
}

bool XMGrid::_checkNeedClearRealBrick(int type) {
  if (!XMUtils::CanBreakRB(type, _maxTypeGot)) return false;
  _maxTypeGot = std::max(_maxTypeGot, type);
  return _realBrickCnt > 0;
}

void XMGrid::_resetRealBrickState() {
  genRealBrickState = GenRealBrickState::IDLE;
  _realBrickCnt = 0;
  _maxTypeGot = 0;
}

// Rows from the top down, one line each; cellText(i) gives one cell's text.
template <class CellText>
void XMGrid::printRows(std::string_view label, std::size_t cells, CellText cellText) const {
  if (!Logger::isOn()) return;
  std::string text;
  for (int row = _maxRows - 1; row >= 0; --row) {
    for (int col = 0; col < _maxCols; ++col) {
      const auto i = static_cast<std::size_t>(ColRow2Index(col, row));
      if (i < cells) text += cellText(i);
    }
    text += "\n";
  }
  Logger::LogFormat("{0}:\n{1}", label, text);
}

void XMGrid::printGrid(std::string_view label, const std::vector<int>& grid) const {
  // The description is text, so only its width applies.
  printRows(label, grid.size(),
            [&](std::size_t i) { return Logger::Format("{0,2:d}({1,3:d}), ", grid[i], XMUtils::TypeDesc(grid[i])); });
}

void XMGrid::printGrid(std::string_view label, const std::vector<CellState>& states) const {
  printRows(label, states.size(), [&](std::size_t i) { return std::string(ToString(states[i])) + "), "; });
}

void XMGrid::printList(std::string_view label, const std::vector<int>& list) {
  if (!Logger::isOn()) return;
  std::string text;
  for (int v : list) text += std::to_string(v) + ",";
  Logger::LogFormat("{0}: {1}", label, text);
}
