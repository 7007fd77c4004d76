#include <algorithm>
#include <bit>
#include <cstdint>

#include "rules/xm_grid.h"
#include "rules/xm_utils.h"
#include "ground/logger.h"

namespace {

constexpr std::uint64_t kAllColumns = ~std::uint64_t{0};

constexpr auto sameIndex = [](int index) { return index; };
constexpr auto markTarget = [](const XMMark& m) { return m.to; };

}  // namespace

bool XMGrid::isSame(int index, int type) const {
  return index >= 0 && index < _size && gridState[index] == CellState::NOR && XMUtils::IsNor(type) &&
         gridType[index] == type;
}

bool XMGrid::isSame(int row, int col, int type) const {
  return inGrid(row, col) && isSame(ColRow2Index(col, row), type);
}

std::vector<int> XMGrid::isSameHV(bool isH, int index) const {
  std::vector<int> run(static_cast<std::size_t>(std::max(_maxRows, _maxCols)));
  run.resize(static_cast<std::size_t>(writeRun(isH, index, run.data())));
  return run;
}

// The run through index along one direction, written to out: index, then its partners
// by ascending index. Returns its length, 0 when there is no partner that way.
int XMGrid::writeRun(bool isH, int index, int* out) const {
  if (index < 0 || index >= _size) return 0;
  const int t = gridType[index];
  if (!XMUtils::IsNor(t)) return 0;
  const Vector2Int c = index2ColRow(index);
  const int step = isH ? 1 : _maxCols;
  const int lowCount = isH ? c.x : c.y;
  const int highCount = isH ? _maxCols - 1 - c.x : _maxRows - 1 - c.y;
  int low = 0;
  while (low < lowCount && sameAt(index - (low + 1) * step, t)) ++low;
  int high = 0;
  while (high < highCount && sameAt(index + (high + 1) * step, t)) ++high;
  if (low == 0 && high == 0) return 0;
  int n = 0;
  out[n++] = index;
  for (int k = low; k >= 1; --k) out[n++] = index - k * step;
  for (int k = 1; k <= high; ++k) out[n++] = index + k * step;
  return n;
}

bool XMGrid::hasPartner(int index) const {
  const int* type = gridType.data();
  const int t = type[index];
  if (!XMUtils::IsNor(t) || gridState[index] == CellState::OPER) return false;
  // Nearly every checked cell differs from all four neighbours. Compare the types first,
  // without a branch per side (a side outside the grid names the cell itself and is
  // masked out); only a match needs the sides' states.
  const int cols = _maxCols;
  const auto u = static_cast<unsigned>(index);  // in the grid, so not negative
  const int col = static_cast<int>(cols == XMUtils::MaxCols ? u % XMUtils::MaxCols : u % static_cast<unsigned>(cols));
  const bool left = col > 0;
  const bool right = col + 1 < cols;
  const bool down = index >= cols;
  const bool up = index + cols < _size;
  const bool typeMatch = (left & (type[index - left] == t)) | (right & (type[index + right] == t)) |
                         (down & (type[down ? index - cols : index] == t)) |
                         (up & (type[up ? index + cols : index] == t));
  if (!typeMatch) return false;
  return (left && sameAt(index - 1, t)) || (right && sameAt(index + 1, t)) || (down && sameAt(index - cols, t)) ||
         (up && sameAt(index + cols, t));
}

// Copies the types into the bordered grid that a pass over many cells reads.
void XMGrid::mirrorTypes() {
  Scratch& s = _scratch;
  const int w = _maxCols + 2;
  // Built once per shape; a grid assigned from one of another shape keeps its scratch.
  if (s.padWidth != w || s.padOf.size() != static_cast<std::size_t>(_size)) {
    s.padWidth = w;
    s.padded.assign(static_cast<std::size_t>((_maxRows + 2) * w), CELL_NONE);
    s.padOf.resize(static_cast<std::size_t>(_size));
    for (int i = 0; i < _size; ++i) s.padOf[i] = (i / _maxCols + 1) * w + i % _maxCols + 1;
  }
  const int* type = gridType.data();
  int* out = s.padded.data() + w + 1;
  // A fixed width lets the compiler copy each row with a few moves instead of a call.
  if (_maxCols == XMUtils::MaxCols) {
    for (int row = 0; row < _maxRows; ++row, type += XMUtils::MaxCols, out += w)
      for (int col = 0; col < XMUtils::MaxCols; ++col) out[col] = type[col];
    return;
  }
  for (int row = 0; row < _maxRows; ++row, type += _maxCols, out += w) std::copy(type, type + _maxCols, out);
}

// At the first cell of line[0, n) with a run across, that run replaces the cell at the
// front of the line. Returns the new length, or 0 when no cell has one.
int XMGrid::pullCrossing(int* line, int n, bool crossH) const {
  int* cross = _scratch.cells(2);
  // The line's cells share a type and a row (or column), so whether a run crosses at a
  // cell shows from its two neighbours across; only such a cell needs the run itself.
  const int t = gridType[line[0]];
  const Vector2Int c = index2ColRow(line[0]);
  const int step = crossH ? 1 : _maxCols;
  const bool before = crossH ? c.x > 0 : c.y > 0;
  const bool after = crossH ? c.x + 1 < _maxCols : c.y + 1 < _maxRows;
  for (int i = 0; i < n; ++i) {
    const int cell = line[i];
    if (!(before && sameAt(cell - step, t)) && !(after && sameAt(cell + step, t))) continue;
    const int m = writeRun(crossH, cell, cross);
    if (m == 0) continue;
    std::copy(line, line + i, cross + m);
    std::copy(line + i + 1, line + n, cross + m + i);
    std::copy(cross, cross + m + n - 1, line);
    return m + n - 1;
  }
  return 0;
}

std::vector<int> XMGrid::_CheckSequence(int index) const {
  if (index < 0 || index >= _size || !hasPartner(index)) return {};
  const int count = sequenceCells(index);
  const int* cells = _scratch.cells(0);
  return std::vector<int>(cells, cells + count);
}

// The cells of the merge started at index, centre first, in the first scratch buffer;
// returns their number. index must have a partner.
int XMGrid::sequenceCells(int index) const {
  _scratch.fit(_maxRows + _maxCols);
  int* cells = _scratch.cells(0);
  int* column = _scratch.cells(1);
  const int h = writeRun(true, index, cells);
  const int v = writeRun(false, index, column);
  if (h > 0 && v > 0) {
    std::copy(column + 1, column + v, cells + h);
    return h + v - 1;
  }
  // An L, T or cross merges into the first crossing cell found.
  if (h > 0) {
    const int crossed = pullCrossing(cells, h, false);
    return crossed > 0 ? crossed : h;
  }
  if (v == 0) return 0;
  std::copy(column, column + v, cells);
  const int crossed = pullCrossing(cells, v, true);
  if (crossed > 0) return crossed;
  // A plain column merges into its bottom cell: the cells in ascending order.
  std::sort(cells, cells + v);
  return v;
}

XMMarkList XMGrid::CheckSequence(int index) {
  // Most checked cells have no equal neighbour: answer those without building runs.
  if (index < 0 || index >= _size || !hasPartner(index)) return {};
  return mergeAt(index);
}

// CheckSequence for a cell known to have a partner.
XMMarkList XMGrid::mergeAt(int index) {
  const int count = sequenceCells(index);
  if (count == 0) return {};
  const int* cells = _scratch.cells(0);
  const int centre = cells[0];
  gridState[centre] = CellState::OPER;
  gridType[centre] = std::min(gridType[centre] + (count - 1), CELL_VALUE_CLEAR);
  XMMarkList marks;
  marks.reserve(static_cast<std::size_t>(count));
  marks.emplace_back(MarkType::CENTER, gridType[centre], centre, centre);
  for (int i = 1; i < count; ++i) {
    gridType[cells[i]] = CELL_NONE;
    gridState[cells[i]] = CellState::OPER;
    marks.emplace_back(MarkType::MOVE, CELL_NONE, cells[i], centre);
  }
  return marks;
}

XMMerge XMGrid::CheckSequences(const std::vector<int>& indexList) {
  return checkPass(indexList, sameIndex, false);
}

// One pass over the cells of `list`; the engine also runs it straight over a check list.
// settled: the grid has not changed since the last fall, so a pass that merges nothing
// has nothing to drop either and the fall can be left out.
template <class List, class IndexOf>
XMMerge XMGrid::checkPass(const List& list, IndexOf indexOf, bool settled) {
  XMMerge merge;
  merge.ReuseCheckList(takeMarkBuffer());
  XMMarkList clears;  // centres of 4096s, cleared once every merge of the pass is made
  // The columns in which the pass took blocks away (all of them once it cleared the wall
  // or broke real bricks, or for a wall too wide for the mask), each with the lowest row
  // emptied: on a settled wall that is where its first gap lies.
  std::uint64_t emptied = _maxCols <= 64 ? 0 : kAllColumns;
  int* gapRow = _scratch.gapRows(_maxCols);
  // Copying the types pays off from a handful of cells on (the refill's check list).
  const bool mirrored = list.size() > 4;
  if (mirrored) mirrorTypes();
  const int* padded = _scratch.padded.data();
  const int* padOf = _scratch.padOf.data();
  const int w = _maxCols + 2;
  // hasPartner, answering the usual "no side has my type" from the bordered copy with
  // four plain compares; a match goes to the full test.
  auto partner = [&](int index) {
    if (!mirrored) return hasPartner(index);
    const int t = gridType[index];
    const int* m = padded + padOf[index];
    // One branch for the lot: which cells pass is data the predictor cannot learn.
    const bool maybe = XMUtils::IsNor(t) & (gridState[index] != CellState::OPER) &
                       ((m[-1] == t) | (m[1] == t) | (m[-w] == t) | (m[w] == t));
    return maybe && hasPartner(index);
  };
  for (const auto& item : list) {
    const int index = indexOf(item);
    if (index < 0 || index >= _size || !partner(index)) continue;
    XMMarkList marks = mergeAt(index);
    if (marks.empty()) continue;
    const XMMark centre = marks.front();
    for (const XMMark& m : marks) {
      if (mirrored) _scratch.padded[padOf[m.from]] = gridType[m.from];
      if (m.markType != MarkType::MOVE || emptied == kAllColumns) continue;
      const Vector2Int c = index2ColRow(m.from);
      const std::uint64_t bit = std::uint64_t{1} << c.x;
      gapRow[c.x] = (emptied & bit) ? std::min(gapRow[c.x], c.y) : c.y;
      emptied |= bit;
    }
    merge.AddMerge(std::move(marks));
    if (centre.type >= CELL_VALUE_CLEAR) {
      clears.push_back(centre);
      emptied = kAllColumns;
      continue;
    }
    _checkCanGenRealBrick(centre.type);
    if (_checkNeedClearRealBrick(centre.type)) {
      merge.SetRBClearList(removeRealBricks());
      _clearRealBrickState();
      emptied = kAllColumns;
      if (mirrored) mirrorTypes();
    }
  }
  for (const XMMark& centre : clears) merge.AddClear(Clear(centre));
  if (!settled || (merge.hasMerge() && emptied == kAllColumns))
    merge.SetFall(Fall());
  else if (merge.hasMerge())
    merge.SetFall(fallColumns(emptied, gapRow));
  return merge;
}

XMMarkList XMGrid::takeMarkBuffer() {
  std::vector<XMMarkList>& pool = _scratch.markBuffers;
  if (pool.empty()) return {};
  XMMarkList buffer = std::move(pool.back());
  pool.pop_back();
  return buffer;
}

void XMGrid::giveMarkBuffer(XMMarkList buffer) {
  // Two lists circulate between the passes of a stage; a few more are never needed.
  std::vector<XMMarkList>& pool = _scratch.markBuffers;
  if (buffer.capacity() == 0 || pool.size() >= 4) return;
  buffer.clear();
  pool.push_back(std::move(buffer));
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
  // One quick sweep tells the common case, nothing to drop anywhere.
  if (!hasGaps()) {
    std::fill(gridState.begin(), gridState.end(), CellState::NOR);
    return {};
  }
  std::fill(gridState.begin(), gridState.end(), CellState::NOR);
  XMMark* marks = markScratch();
  int n = 0;
  for (int col = 0; col < _maxCols; ++col) n += dropColumn(col, 0, marks + n);
  return XMMarkList(marks, marks + n);
}

// The fall of a settled wall after a pass: only the columns whose bit is set can have a
// gap, and each one's first gap is at fromRow[col].
XMMarkList XMGrid::fallColumns(std::uint64_t columns, const int* fromRow) {
  std::fill(gridState.begin(), gridState.end(), CellState::NOR);
  XMMark* marks = markScratch();
  int n = 0;
  for (; columns != 0; columns &= columns - 1) {
    const int col = std::countr_zero(columns);
    n += dropColumn(col, fromRow[col], marks + n);
  }
  return XMMarkList(marks, marks + n);
}

// Room for one mark per cell, the most a fall or a refill makes.
XMMark* XMGrid::markScratch() {
  std::vector<XMMark>& marks = _scratch.marks;
  if (marks.size() < static_cast<std::size_t>(_size)) marks.resize(static_cast<std::size_t>(_size));
  return marks.data();
}

// Whether any block stands right above an empty cell, that is whether anything falls:
// one sweep without branches, which the compiler turns into vector compares.
bool XMGrid::hasGaps() const {
  const int* type = gridType.data();
  unsigned gap = 0;
  for (int i = _maxCols; i < _size; ++i)
    gap |= static_cast<unsigned>(type[i] != CELL_NONE) & static_cast<unsigned>(type[i - _maxCols] == CELL_NONE);
  return gap != 0;
}

// Every block above the column's first gap (at fromRow or higher) drops to the lowest free cell; returns the
// number of FALL marks written. Between `to` and the cell read everything is already
// empty, so the cell read (a block or nothing) can be written down unconditionally.
int XMGrid::dropColumn(int col, int fromRow, XMMark* marks) {
  int* type = gridType.data();
  int to = col + fromRow * _maxCols;
  while (to < _size && type[to] != CELL_NONE) to += _maxCols;
  int above = to + _maxCols;
  while (above < _size && type[above] == CELL_NONE) above += _maxCols;
  int n = 0;
  for (int i = above; i < _size; i += _maxCols) {
    const int t = type[i];
    const bool occupied = t != CELL_NONE;
    type[i] = CELL_NONE;
    type[to] = t;
    marks[n] = XMMark(MarkType::FALL, t, i, to);
    n += occupied;
    to += occupied ? _maxCols : 0;
  }
  return n;
}

XMMerge XMGrid::CheckFall(const std::vector<int>& /*indexList*/) {
  XMMerge merge;
  merge.SetFall(Fall());
  return merge;
}

XMMarkList XMGrid::Fill(bool fill, bool& reach) {
  reach = false;
  if (!fill || _maxRows <= 0) return {};
  XMMark* marks = markScratch();
  int n = 0;
  int* type = gridType.data();
  const int cols = _maxCols;
  const int top = (_maxRows - 1) * cols;
  int high = 0;
  int last = CELL_NONE;  // the previous new block of this refill, carried across columns
  for (int col = 0; col < cols; ++col) {
    // A column already touching the top cannot rise without pushing a block out of the
    // grid: it stays as it is, gets no new block, and the wall has reached the line.
    if (type[col + top] != CELL_NONE) {
      reach = true;
      continue;
    }
    // Each occupied cell is copied one row up; an empty one leaves the cell above as it
    // is. Written without branches: where a column's stack ends is anyone's guess.
    // The empty cells above the stack move nothing; the first block found sets the height.
    int d = _maxRows - 1;
    int to = col + top;
    while (d > 0 && type[to - cols] == CELL_NONE) --d, to -= cols;
    if (d > high) high = d;
    // Each occupied cell below is copied one row up; an empty one (a gap) leaves the cell
    // above as it is. No branch per cell: such gaps are rare but unpredictable.
    for (; d > 0; --d, to -= cols) {
      const int below = to - cols;
      const int t = type[below];
      const bool occupied = t != CELL_NONE;
      type[to] = occupied ? t : type[to];
      marks[n] = XMMark(MarkType::FILL, t, below, to);
      n += occupied;
    }
    const int guided = _fillTypeSource ? _fillTypeSource(col) : CELL_NONE;
    int t = guided;
    if (guided == CELL_NONE) {
      t = GenType(true);
      if (t == last && XMUtils::IsNor(t)) t = nextType(t);
      last = t;
    }
    type[col] = t;
    marks[n++] = XMMark(MarkType::FILL, t, col - cols, col);
  }
  reach = reach || high >= _maxRows - 1;
  return XMMarkList(marks, marks + n);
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
  return settle(indexList, sameIndex, fill, forceFill, fallFirst);
}

// _CheckMergeFill over the cells of `list`; the engine also runs it straight over a
// refill's marks.
template <class List, class IndexOf>
XMMergeFill XMGrid::settle(const List& list, IndexOf indexOf, bool fill, bool forceFill, bool fallFirst) {
  std::vector<XMMerge> passes;
  XMMerge pass;
  if (fallFirst) {
    // The fallen cells are checked after the ones given.
    std::vector<int>& withFalls = _scratch.withFalls;
    withFalls.clear();
    for (const auto& item : list) withFalls.push_back(indexOf(item));
    XMMerge first = CheckFall();
    if (!first.isEmpty()) {
      for (const XMMark& m : first.CheckList()) withFalls.push_back(m.to);
      passes.push_back(std::move(first));
    }
    pass = CheckSequences(withFalls);
  } else {
    pass = checkPass(list, indexOf, false);
  }
  int mergeCnt = 0;
  std::int64_t score = 0;
  // Each pass checks the cells the previous one moved or merged into, until none is left.
  for (;;) {
    XMMarkList next = pass.TakeCheckList();
    if (!pass.isEmpty()) {
      mergeCnt += pass.MergeCnt();
      score += pass.Score();
      if (passes.empty()) passes.reserve(4);
      passes.push_back(std::move(pass));
    }
    if (next.empty()) {
      giveMarkBuffer(std::move(next));
      break;
    }
    // The previous pass ended with a fall.
    pass = checkPass(next, markTarget, true);
    giveMarkBuffer(std::move(next));
  }
  bool reach = false;
  XMMarkList fillList = Fill((mergeCnt > 0 && fill) || forceFill, reach);
  return XMMergeFill(std::move(passes), std::move(fillList), mergeCnt, score, reach);
}

void XMGrid::CheckMergeFills(const std::vector<int>& indexList, std::vector<XMMergeFill>& mergeFillList,
                             int& mergeCnt, int& fillCnt, std::int64_t& score, bool& reach, bool forceFill,
                             bool fallFirst) {
  mergeFillList.clear();
  mergeFillList.reserve(2);
  mergeCnt = fillCnt = 0;
  score = 0;
  auto add = [&](XMMergeFill stage) {
    if (stage.isEmpty()) return;
    mergeCnt += stage.MergeCnt();
    score += stage.Score();
    if (stage.hasFill()) ++fillCnt;
    mergeFillList.push_back(std::move(stage));
  };
  XMMergeFill stage = settle(indexList, sameIndex, true, forceFill, fallFirst);
  reach = stage.Reach();
  // The refill's moved and new blocks get one more settling stage. It makes no refill
  // itself, so nothing follows it.
  XMMergeFill again;
  if (!reach && stage.hasFill()) again = settle(stage.FillList(), markTarget, false, false, false);
  add(std::move(stage));
  add(std::move(again));
}
