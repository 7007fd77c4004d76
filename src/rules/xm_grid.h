#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "rules/def.h"
#include "rules/odds.h"
#include "rules/vector2int.h"
#include "rules/xm_get.h"
#include "rules/xm_merge.h"
#include "rules/xm_types.h"
#include "rules/xm_utils.h"
#include "ground/random.h"

// The rules' model of the wall: a block type and a state per cell, the range new blocks
// are drawn from, and the real-brick bookkeeping. Row 0 is the bottom row.
class XMGrid {
 public:
  static constexpr int CELL_NONE = Def::BLOCK_CELL_NONE;
  static constexpr int CELL_NOR_MIN = Def::BLOCK_TYPE_NOR_MIN;
  static constexpr int CELL_NOR_MAX = Def::BLOCK_TYPE_NOR_MAX;
  static constexpr int CELL_COIN = Def::BLOCK_TYPE_COIN;
  static constexpr int CELL_QUESTION = Def::BLOCK_TYPE_QUESTION;
  static constexpr int CELL_BRICK = Def::BLOCK_TYPE_BRICK;
  static constexpr int CELL_BLOCK = Def::BLOCK_TYPE_BLOCK;
  static constexpr int CELL_VALUE_CLEAR = 11;
  static constexpr int RealBrickMaxCnt = 2;

  // While the guide runs, the type of the new block of a refill for a column; -1 means
  // draw as usual. Injected so the rules never see the guide itself.
  using FillTypeSource = std::function<int(int col)>;

  // random: borrowed, must outlive the grid; nullptr uses a generator seeded from the OS.
  XMGrid(int maxRows, int maxCols, int minType, int maxType, IRandom* random = nullptr);

  static const std::vector<PercentData<int>>& blockOddsList() { return gridBlockOddsList(); }
  static const RandPercent<int>& randPercent() { return gridRandPercent(); }

  void SetRandom(IRandom& random) { _random = &random; }
  void SetFillTypeSource(FillTypeSource source) { _fillTypeSource = std::move(source); }

  std::vector<CellState> gridState;
  std::vector<int> gridType;
  GenRealBrickState genRealBrickState = GenRealBrickState::IDLE;

  // Read only: a new size without new arrays would let every scan run past their end.
  int MaxRows() const { return _maxRows; }
  int MaxCols() const { return _maxCols; }
  int Size() const { return _size; }
  int MaxTypeGot() const { return _maxTypeGot; }
  int RealBrickCnt() const { return _realBrickCnt; }

  // A 54-entry initGrid is loaded as it stands; anything else starts a new wall.
  void generate(const std::vector<int>* initGrid, int maxTypeGot);
  void generate(const std::vector<int>& initGrid, int maxTypeGot) { generate(&initGrid, maxTypeGot); }

  // No checking: the index must lie in the grid.
  int operator[](int index) const { return gridType[index]; }
  bool isType(int index, int type) const;
  bool isType(int row, int col, int type) const;
  void setType(int index, int type) { gridType[index] = type; }
  void setType(int row, int col, int type) { gridType[ColRow2Index(col, row)] = type; }
  Vector2Int index2ColRow(int index) const {
    // The wall is always six wide; the constant divisor keeps this hot path cheap.
    return _maxCols == XMUtils::MaxCols ? XMUtils::index2ColRow(index) : index2ColRowAnyWidth(index);
  }
  int ColRow2Index(int col, int row) const { return col + row * _maxCols; }
  int ColRow2Index(Vector2Int colRow) const { return ColRow2Index(colRow.x, colRow.y); }
  std::vector<int>& Serialize() { return gridType; }

  int GenType(bool hasSpecial);

  void _checkCanGenRealBrick(int type);
  bool _checkNeedClearRealBrick(int type);
  void _clearRealBrickState() { _realBrickCnt = 0; }
  void _resetRealBrickState();

  // Resolves one hit of a fired block at a cell and settles the grid.
  XMGet OnGet(int type, int index);
  // The cell a block of `type` aimed at `index` hits: a block that would land in an empty
  // cell drops onto the stack first, so it comes to rest on the first block (or the floor)
  // below; every other hit acts where it is aimed. OnGet at that cell settles the grid as
  // OnGet at `index` does. An index outside the grid is answered as it is.
  int LandingIndex(int type, int index) const;

  // Merge engine.
  void CheckMergeFills(const std::vector<int>& indexList, std::vector<XMMergeFill>& mergeFillList, int& mergeCnt,
                       int& fillCnt, std::int64_t& score, bool& reach, bool forceFill, bool fallFirst);
  XMMergeFill _CheckMergeFill(const std::vector<int>& indexList, bool fill, bool forceFill, bool fallFirst);
  XMMerge CheckSequences(const std::vector<int>& indexList);
  XMMarkList CheckSequence(int index);
  std::vector<int> _CheckSequence(int index) const;
  std::vector<int> isSameHV(bool isH, int index) const;
  bool isSame(int row, int col, int type) const;
  bool isSame(int index, int type) const;
  XMMarkList Clear(const XMMark& mark);
  XMMarkList Fall();
  XMMerge CheckFall(const std::vector<int>& indexList = {});
  XMMarkList Fill(bool fill, bool& reach);
  XMMarkList Revive();
  int fallStep(int from, int to) const { return index2ColRow(from).y - index2ColRow(to).y; }

  // Debug text through the logger.
  void printGrid(std::string_view label, const std::vector<int>& grid) const;
  void printGrid(std::string_view label, const std::vector<CellState>& states) const;
  static void printList(std::string_view label, const std::vector<int>& list);

 private:
  bool inGrid(int row, int col) const { return row >= 0 && row < _maxRows && col >= 0 && col < _maxCols; }
  bool isOccupied(int index) const { return gridType[index] != CELL_NONE; }
  // isSame for an index known to lie in the grid and a type known to be normal.
  bool sameAt(int index, int type) const { return gridState[index] == CellState::NOR && gridType[index] == type; }
  bool hasPartner(int index) const;
  int writeRun(bool isH, int index, int* out) const;
  int sequenceCells(int index) const;
  int pullCrossing(int* line, int n, bool crossH) const;
  Vector2Int index2ColRowAnyWidth(int index) const;
  template <class List, class IndexOf>
  XMMerge checkPass(const List& list, IndexOf indexOf, bool settled);
  template <class List, class IndexOf>
  XMMergeFill settle(const List& list, IndexOf indexOf, bool fill, bool forceFill, bool fallFirst);
  void mirrorTypes();
  template <class CellText>
  void printRows(std::string_view label, std::size_t cells, CellText cellText) const;
  int drawNormal();
  int nextType(int type) const;
  XMMarkList removeRealBricks();
  XMMarkList fallColumns(std::uint64_t columns, const int* fromRow);
  bool hasGaps() const;
  int dropColumn(int col, int fromRow, XMMark* marks);
  XMMark* markScratch();
  void remove(std::vector<XMFMark>& getList, XMFType kind, int index);
  int applyDouble(int target, std::vector<XMFMark>& getList);
  void bomb(int target, std::vector<XMFMark>& getList);
  void horizontal(int target, std::vector<XMFMark>& getList);
  void vertical(int target, std::vector<XMFMark>& getList);
  void clearAll(XMFType kind, std::vector<XMFMark>& getList);

  int _maxRows;
  int _maxCols;
  int _size;
  int _minType;
  int _maxType = Def::BLOCK_WALL_NOR_MAX;
  int _maxTypeGot = 0;
  int _realBrickCnt = 0;
  IRandom* _random;
  FillTypeSource _fillTypeSource;
  // Working lists of the merge engine, kept between hits so a hit allocates little. They
  // carry nothing from one call to the next, so a copied grid starts with empty ones.
  struct Scratch {
    std::vector<int> hit;        // the one cell OnGet hands the engine
    std::vector<int> withFalls;  // a stage's cells plus those its first fall moved
    // The types inside a border of empty cells, (rows + 2) x (cols + 2), for the partner
    // test of a long pass; padOf maps a cell to its place there.
    std::vector<int> padded;
    std::vector<int> padOf;
    int padWidth = 0;
    // Three buffers of `stride` cells, enough for any run or merge: a merge's cells, the
    // column run through its cell, a crossing run.
    std::vector<int> runs;
    int stride = 0;
    std::vector<XMMarkList> markBuffers;  // emptied check lists, lent to the next passes
    std::vector<XMMark> marks;            // one per grid cell: a fall's or a refill's marks
    std::vector<int> gapRow;              // per column, where a pass's fall starts looking

    void fit(int cells) {
      if (stride >= cells) return;
      stride = cells;
      runs.assign(static_cast<std::size_t>(3 * cells), 0);
    }
    int* cells(int k) { return runs.data() + k * stride; }
    int* gapRows(int cols) {
      if (gapRow.size() < static_cast<std::size_t>(cols)) gapRow.resize(static_cast<std::size_t>(cols));
      return gapRow.data();
    }

    Scratch() = default;
    Scratch(const Scratch&) {}
    Scratch& operator=(const Scratch&) { return *this; }
    Scratch(Scratch&&) = default;
    Scratch& operator=(Scratch&&) = default;
  };
  XMMarkList takeMarkBuffer();
  void giveMarkBuffer(XMMarkList buffer);
  XMMarkList mergeAt(int index);
  mutable Scratch _scratch;
};
