#include <algorithm>

#include "rules/xm_grid.h"
#include "rules/xm_utils.h"
#include "services/logger.h"

namespace {

std::vector<int> targets(const XMMarkList& marks) {
  std::vector<int> out;
  out.reserve(marks.size());
  for (const XMMark& m : marks) out.push_back(m.to);
  return out;
}

}  // namespace

bool XMGrid::isSame(int index, int type) const {
  return index >= 0 && index < _size && gridState[index] == CellState::NOR && XMUtils::IsNor(type) &&
         gridType[index] == type;
}

bool XMGrid::isSame(int row, int col, int type) const {
  return inGrid(row, col) && isSame(ColRow2Index(col, row), type);
}

std::vector<int> XMGrid::isSameHV(bool isH, int index) const {
  const int t = gridType[index];
  const Vector2Int c = index2ColRow(index);
  std::vector<int> run;
  auto walk = [&](int dc, int dr) {
    for (int col = c.x + dc, row = c.y + dr; isSame(row, col, t); col += dc, row += dr)
      run.push_back(ColRow2Index(col, row));
  };
  if (isH) {
    walk(-1, 0);
    walk(1, 0);
  } else {
    walk(0, -1);
    walk(0, 1);
  }
  if (run.empty()) return run;
  std::sort(run.begin(), run.end());
  run.insert(run.begin(), index);
  return run;
}

namespace {

// Moves the first cell of `line` (after its head) that has a crossing run to the front,
// followed by that run's partners. Returns false when no cell crosses.
template <class CrossRun>
bool pullCrossing(std::vector<int>& line, CrossRun crossRun) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    std::vector<int> run = crossRun(line[i]);
    if (run.empty()) continue;
    line.erase(line.begin() + static_cast<std::ptrdiff_t>(i));
    line.insert(line.begin(), run.begin(), run.end());
    return true;
  }
  return false;
}

}  // namespace

std::vector<int> XMGrid::_CheckSequence(int index) const {
  if (index < 0 || index >= _size || gridState[index] == CellState::OPER) return {};
  std::vector<int> h = isSameHV(true, index);
  std::vector<int> v = isSameHV(false, index);
  if (!h.empty() && !v.empty()) {
    h.insert(h.end(), v.begin() + 1, v.end());
    return h;
  }
  if (!h.empty()) {
    pullCrossing(h, [this](int c) { return isSameHV(false, c); });
    return h;
  }
  if (!v.empty()) {
    // A plain column merges into its bottom cell.
    if (!pullCrossing(v, [this](int c) { return isSameHV(true, c); })) std::sort(v.begin(), v.end());
    return v;
  }
  return {};
}

XMMarkList XMGrid::CheckSequence(int index) {
  const std::vector<int> cells = _CheckSequence(index);
  XMMarkList marks;
  if (cells.empty()) return marks;
  const int centre = cells.front();
  const int n = static_cast<int>(cells.size()) - 1;
  gridState[centre] = CellState::OPER;
  gridType[centre] = std::min(gridType[centre] + n, CELL_VALUE_CLEAR);
  marks.reserve(cells.size());
  marks.emplace_back(MarkType::CENTER, gridType[centre], centre, centre);
  for (std::size_t i = 1; i < cells.size(); ++i) {
    gridType[cells[i]] = CELL_NONE;
    gridState[cells[i]] = CellState::OPER;
    marks.emplace_back(MarkType::MOVE, CELL_NONE, cells[i], centre);
  }
  return marks;
}

XMMerge XMGrid::CheckSequences(const std::vector<int>& indexList) {
  XMMerge merge;
  XMMarkList clears;  // centres of 4096s, cleared once every merge of the pass is made
  for (const int index : indexList) {
    XMMarkList marks = CheckSequence(index);
    if (marks.empty()) continue;
    const XMMark centre = marks.front();
    merge.AddMerge(std::move(marks));
    if (centre.type >= CELL_VALUE_CLEAR) {
      clears.push_back(centre);
      continue;
    }
    _checkCanGenRealBrick(centre.type);
    if (_checkNeedClearRealBrick(centre.type)) {
      merge.SetRBClearList(removeRealBricks());
      _clearRealBrickState();
    }
  }
  for (const XMMark& centre : clears) merge.AddClear(Clear(centre));
  merge.SetFall(Fall());
  return merge;
}

XMMarkList XMGrid::removeRealBricks() {
  XMMarkList marks;
  for (int col = 0; col < _maxCols; ++col) {
    for (int row = 0; row < _maxRows; ++row) {
      const int i = ColRow2Index(col, row);
      if (gridType[i] != CELL_BLOCK) continue;
      gridType[i] = CELL_NONE;
      marks.emplace_back(MarkType::ELIMATE, CELL_BLOCK, i, i);
    }
  }
  return marks;
}

XMMarkList XMGrid::Clear(const XMMark& mark) {
  XMMarkList marks;
  if (mark.type < CELL_VALUE_CLEAR) return marks;
  _resetRealBrickState();
  for (int col = 0; col < _maxCols; ++col) {
    for (int row = 0; row < _maxRows; ++row) {
      const int i = ColRow2Index(col, row);
      gridState[i] = CellState::NOR;
      if (!isOccupied(i)) continue;
      if (i == mark.from)
        marks.insert(marks.begin(), XMMark(MarkType::CLEAR, gridType[i], i, i));
      else
        marks.emplace_back(MarkType::ELIMATE, gridType[i], i, i);
      gridType[i] = CELL_NONE;
    }
  }
  return marks;
}

XMMarkList XMGrid::Fall() {
  XMMarkList marks;
  for (int col = 0; col < _maxCols; ++col) {
    int gap = 0;
    for (int row = 0; row < _maxRows; ++row) {
      const int i = ColRow2Index(col, row);
      gridState[i] = CellState::NOR;
      if (!isOccupied(i)) {
        ++gap;
        continue;
      }
      if (gap == 0) continue;
      const int to = ColRow2Index(col, row - gap);
      gridType[to] = gridType[i];
      gridType[i] = CELL_NONE;
      marks.emplace_back(MarkType::FALL, gridType[to], i, to);
    }
  }
  return marks;
}

XMMerge XMGrid::CheckFall(const std::vector<int>& /*indexList*/) {
  XMMerge merge;
  merge.SetFall(Fall());
  return merge;
}

XMMarkList XMGrid::Fill(bool fill, bool& reach) {
  reach = false;
  XMMarkList marks;
  if (!fill || _maxRows <= 0) return marks;
  int high = 0;
  int last = CELL_NONE;  // the previous new block of this refill, carried across columns
  for (int col = 0; col < _maxCols; ++col) {
    // A column already touching the top cannot rise without pushing a block out of the
    // grid: it stays as it is, gets no new block, and the wall has reached the line.
    if (isOccupied(ColRow2Index(col, _maxRows - 1))) {
      reach = true;
      continue;
    }
    for (int d = _maxRows - 1; d > 0; --d) {
      const int below = ColRow2Index(col, d - 1);
      if (!isOccupied(below)) continue;
      const int to = ColRow2Index(col, d);
      gridType[to] = gridType[below];
      marks.emplace_back(MarkType::FILL, gridType[to], below, to);
      high = std::max(high, d);
    }
    const int guided = _fillTypeSource ? _fillTypeSource(col) : CELL_NONE;
    int t = guided;
    if (guided == CELL_NONE) {
      t = GenType(true);
      if (t == last && XMUtils::IsNor(t)) t = nextType(t);
      last = t;
    }
    gridType[ColRow2Index(col, 0)] = t;
    marks.emplace_back(MarkType::FILL, t, col - _maxCols, ColRow2Index(col, 0));
  }
  reach = reach || high >= _maxRows - 1;
  return marks;
}

XMMarkList XMGrid::Revive() {
  XMMarkList marks;
  for (int col = 0; col < _maxCols; ++col) {
    for (int row = 1; row < _maxRows; ++row) {
      const int i = ColRow2Index(col, row);
      gridState[i] = CellState::NOR;
      if (!isOccupied(i)) continue;
      if (gridType[i] == CELL_BLOCK && --_realBrickCnt < 0) {
        Logger::AssertFormat(false, "XMGrid.Revive _realBrickCnt: {0} should >= 0", _realBrickCnt);
        _realBrickCnt = 0;
      }
      marks.emplace_back(MarkType::ELIMATE, gridType[i], i, i);
      gridType[i] = CELL_NONE;
    }
  }
  return marks;
}

XMMergeFill XMGrid::_CheckMergeFill(std::vector<int> indexList, bool fill, bool forceFill, bool fallFirst) {
  std::vector<XMMerge> passes;
  if (fallFirst) {
    XMMerge first = CheckFall();
    if (!first.isEmpty()) {
      for (const XMMark& m : first.CheckList()) indexList.push_back(m.to);
      passes.push_back(std::move(first));
    }
  }
  int mergeCnt = 0;
  int score = 0;
  // Each pass checks the cells the previous one moved or merged into, until none is left.
  std::vector<int> next = std::move(indexList);
  do {
    XMMerge pass = CheckSequences(next);
    next = targets(pass.TakeCheckList());
    if (pass.isEmpty()) continue;
    mergeCnt += pass.MergeCnt();
    score += pass.Score();
    passes.push_back(std::move(pass));
  } while (!next.empty());
  bool reach = false;
  XMMarkList fillList = Fill((mergeCnt > 0 && fill) || forceFill, reach);
  return XMMergeFill(std::move(passes), std::move(fillList), mergeCnt, score, reach);
}

void XMGrid::CheckMergeFills(const std::vector<int>& indexList, std::vector<XMMergeFill>& mergeFillList,
                             int& mergeCnt, int& fillCnt, int& score, bool& reach, bool forceFill,
                             bool fallFirst) {
  mergeFillList.clear();
  mergeCnt = fillCnt = score = 0;
  auto add = [&](XMMergeFill stage) {
    if (stage.isEmpty()) return;
    mergeCnt += stage.MergeCnt();
    score += stage.Score();
    if (stage.hasFill()) ++fillCnt;
    mergeFillList.push_back(std::move(stage));
  };
  XMMergeFill stage = _CheckMergeFill(indexList, true, forceFill, fallFirst);
  reach = stage.Reach();
  std::vector<int> moved = targets(stage.FillList());
  add(std::move(stage));
  if (reach) return;
  // The refill's moved and new blocks get one more settling stage, without a refill.
  while (!moved.empty()) {
    XMMergeFill again = _CheckMergeFill(moved, false, false, false);
    moved = targets(again.FillList());
    add(std::move(again));
  }
}
