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
  std::vector<int> run;
  sameRun(isH, index, run);
  return run;
}

void XMGrid::sameRun(bool isH, int index, std::vector<int>& run) const {
  run.clear();
  if (index < 0 || index >= _size) return;
  const int t = gridType[index];
  if (!XMUtils::IsNor(t)) return;
  const Vector2Int c = index2ColRow(index);
  // Count the equal cells on each side, then list the partners by ascending index: the
  // lower side from its far end, then the upper side.
  const int step = isH ? 1 : _maxCols;
  const int lowCount = isH ? c.x : c.y;
  const int highCount = isH ? _maxCols - 1 - c.x : _maxRows - 1 - c.y;
  int low = 0;
  while (low < lowCount && sameAt(index - (low + 1) * step, t)) ++low;
  int high = 0;
  while (high < highCount && sameAt(index + (high + 1) * step, t)) ++high;
  if (low == 0 && high == 0) return;
  run.push_back(index);
  for (int k = low; k >= 1; --k) run.push_back(index - k * step);
  for (int k = 1; k <= high; ++k) run.push_back(index + k * step);
}

bool XMGrid::hasPartner(int index) const {
  const int* type = gridType.data();
  const CellState* state = gridState.data();
  const int t = type[index];
  if (!XMUtils::IsNor(t) || state[index] == CellState::OPER) return false;
  const Vector2Int c = index2ColRow(index);
  auto same = [&](int i) { return type[i] == t && state[i] == CellState::NOR; };
  return (c.x > 0 && same(index - 1)) || (c.x + 1 < _maxCols && same(index + 1)) ||
         (c.y > 0 && same(index - _maxCols)) || (c.y + 1 < _maxRows && same(index + _maxCols));
}

bool XMGrid::pullCrossing(std::vector<int>& line, bool crossH) const {
  for (std::size_t i = 0; i < line.size(); ++i) {
    sameRun(crossH, line[i], _crossRun);
    if (_crossRun.empty()) continue;
    line.erase(line.begin() + static_cast<std::ptrdiff_t>(i));
    line.insert(line.begin(), _crossRun.begin(), _crossRun.end());
    return true;
  }
  return false;
}

std::vector<int> XMGrid::_CheckSequence(int index) const {
  std::vector<int> cells;
  if (index >= 0 && index < _size && hasPartner(index)) sequenceCells(index, cells);
  return cells;
}

// The cells of the merge started at index, centre first; index must have a partner.
void XMGrid::sequenceCells(int index, std::vector<int>& cells) const {
  sameRun(true, index, cells);
  sameRun(false, index, _columnRun);
  if (!cells.empty() && !_columnRun.empty()) {
    cells.insert(cells.end(), _columnRun.begin() + 1, _columnRun.end());
    return;
  }
  // An L, T or cross merges into the first crossing cell found.
  if (!cells.empty()) {
    pullCrossing(cells, false);
    return;
  }
  if (_columnRun.empty()) return;
  cells = _columnRun;
  // A plain column merges into its bottom cell.
  if (!pullCrossing(cells, true)) std::sort(cells.begin(), cells.end());
}

XMMarkList XMGrid::CheckSequence(int index) {
  XMMarkList marks;
  // Most checked cells have no equal neighbour: answer those without building runs.
  if (index < 0 || index >= _size || !hasPartner(index)) return marks;
  std::vector<int>& cells = _cells;
  sequenceCells(index, cells);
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
  return checkPass(indexList, [](int index) { return index; }, false);
}

// One pass over the cells of `list`; the engine also runs it straight over a check list.
// settled: the grid has not changed since the last fall, so a pass that merges nothing
// has nothing to drop either and the fall can be left out.
template <class List, class IndexOf>
XMMerge XMGrid::checkPass(const List& list, IndexOf indexOf, bool settled) {
  XMMerge merge;
  XMMarkList clears;  // centres of 4096s, cleared once every merge of the pass is made
  for (const auto& item : list) {
    XMMarkList marks = CheckSequence(indexOf(item));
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
  if (!settled || merge.hasMerge()) merge.SetFall(Fall());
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
  std::fill(gridState.begin(), gridState.end(), CellState::NOR);
  const int* type = gridType.data();
  for (int col = 0; col < _maxCols; ++col) {
    // Most columns are one run from row 0 up: find the first gap and whether anything
    // stands above it before doing any work.
    int gap = col;
    while (gap < _size && type[gap] != CELL_NONE) gap += _maxCols;
    int above = gap;
    while (above < _size && type[above] == CELL_NONE) above += _maxCols;
    if (above < _size) dropColumn(gap, above, marks);
  }
  return marks;
}

// Every block from `above` up drops to the lowest free cell, starting at `gap`.
void XMGrid::dropColumn(int gap, int above, XMMarkList& marks) {
  if (marks.empty()) marks.reserve(_size);
  for (int i = above, to = gap; i < _size; i += _maxCols) {
    if (gridType[i] == CELL_NONE) continue;
    gridType[to] = gridType[i];
    gridType[i] = CELL_NONE;
    marks.emplace_back(MarkType::FALL, gridType[to], i, to);
    to += _maxCols;
  }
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
  marks.reserve(_size);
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

XMMergeFill XMGrid::_CheckMergeFill(const std::vector<int>& indexList, bool fill, bool forceFill, bool fallFirst) {
  std::vector<XMMerge> passes;
  XMMerge pass;
  if (fallFirst) {
    // The fallen cells are checked after the ones given.
    std::vector<int> withFalls = indexList;
    XMMerge first = CheckFall();
    if (!first.isEmpty()) {
      for (const XMMark& m : first.CheckList()) withFalls.push_back(m.to);
      passes.push_back(std::move(first));
    }
    pass = CheckSequences(withFalls);
  } else {
    pass = CheckSequences(indexList);
  }
  int mergeCnt = 0;
  int score = 0;
  // Each pass checks the cells the previous one moved or merged into, until none is left.
  for (;;) {
    XMMarkList next = pass.TakeCheckList();
    if (!pass.isEmpty()) {
      mergeCnt += pass.MergeCnt();
      score += pass.Score();
      if (passes.empty()) passes.reserve(4);
      passes.push_back(std::move(pass));
    }
    if (next.empty()) break;
    // The previous pass ended with a fall.
    pass = checkPass(next, [](const XMMark& m) { return m.to; }, true);
  }
  bool reach = false;
  XMMarkList fillList = Fill((mergeCnt > 0 && fill) || forceFill, reach);
  return XMMergeFill(std::move(passes), std::move(fillList), mergeCnt, score, reach);
}

void XMGrid::CheckMergeFills(const std::vector<int>& indexList, std::vector<XMMergeFill>& mergeFillList,
                             int& mergeCnt, int& fillCnt, int& score, bool& reach, bool forceFill,
                             bool fallFirst) {
  mergeFillList.clear();
  mergeFillList.reserve(2);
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
