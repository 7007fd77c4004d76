// Feeds walls, fire types and cell indexes through generate, OnGet and Revive. Most
// inputs decode to a game the player could meet (see rules_fuzz_input.h); one header in
// eight is read raw: any codes, any indexes, draws from the bytes.
// Crashes and sanitizer reports are findings; so is a broken invariant (trap).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "rules/xm_grid.h"
#include "rules_fuzz_input.h"
#include "ground/logger.h"
#include "ground/random.h"

namespace {

using rules_fuzz::Bytes;

std::int32_t i32(Bytes& b) {
  const std::uint32_t v = b.u32();
  std::int32_t out;
  std::memcpy(&out, &v, sizeof out);
  return out;
}

// Draws come from the same byte stream, so the fuzzer steers every random choice too.
class BytesRandom final : public IRandom {
 public:
  explicit BytesRandom(Bytes& bytes) : _bytes(bytes) {}
  int Range(int lo, int hi) override {
    if (hi <= lo) return lo;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    const std::uint64_t v = _bytes.u32() % span;
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(v));
  }
  float Range(float lo, float) override { return lo; }

 private:
  Bytes& _bytes;
};

int blockType(Bytes& b) {
  static constexpr int kTypes[] = {-1,    0,     1,     2,     3,     4,     5,     6,     7,     8,    9,
                                   10,    11,    12,    19,    10001, 10002, 10003, 10101, 10102, 10103,
                                   10104, 10105, 10106, -1,    -1,    -1};
  const std::uint8_t pick = b.u8();
  if (pick == 255) return i32(b);
  return kTypes[pick % (sizeof kTypes / sizeof kTypes[0])];
}

std::vector<int> settledWall(Bytes& b) {
  std::vector<int> cells(54, -1);
  for (int col = 0; col < 6; ++col) {
    const int height = b.u8() % 10;
    for (int row = 0; row < height; ++row) cells[col + row * 6] = blockType(b);
  }
  // A -1 drawn inside a column leaves a gap: close it so the wall is settled.
  for (int col = 0; col < 6; ++col) {
    int to = 0;
    for (int row = 0; row < 9; ++row) {
      const int v = cells[col + row * 6];
      cells[col + row * 6] = -1;
      if (v != -1) cells[col + (to++) * 6] = v;
    }
  }
  return cells;
}

bool settled(const XMGrid& g) {
  for (int col = 0; col < 6; ++col) {
    bool gap = false;
    for (int row = 0; row < 9; ++row) {
      const bool empty = g[col + row * 6] == -1;
      if (!empty && gap) return false;
      gap = gap || empty;
    }
  }
  return true;
}

void check(bool ok) {
  if (!ok) __builtin_trap();
}

bool inGrid(int i) { return i >= 0 && i < 54; }

void checkMarks(const XMMarkList& marks) {
  for (const XMMark& m : marks) {
    check(inGrid(m.to));
    check(inGrid(m.from) || (m.markType == MarkType::FILL && m.from >= -6 && m.from < 0));
  }
}

// With the debug lines on, the last record and the wall are written out as a developer
// reads them: the text helpers meet every code the hits left. Once an input, not once a
// hit, so the text does not crowd out the hits.
void describe(const XMGrid& grid, const XMGet* get) {
  if (!Logger::isOn()) return;
  grid.printGrid("wall", grid.gridType);
  grid.printGrid("states", grid.gridState);
  if (!get) return;
  std::string text = std::string(ToString(get->ftype)) + " " + std::to_string(get->Score());
  for (const XMFMark& m : get->getList) text += m.ToString();
  for (const XMMergeFill& stage : get->wallList) {
    for (const XMMerge& pass : stage.xMMerges) text += pass.ToString();
    for (const XMMark& m : stage.FillList()) text += std::string(ToString(m.markType)) + m.ToString();
  }
  std::vector<int> types;
  for (const XMFMark& m : get->getList) types.push_back(m.type);
  XMGrid::printList(text, types);
}

void checkGet(const XMGet& get) {
  for (const XMFMark& m : get.getList) check(inGrid(m.index) && m.toType == -1);
  int merges = 0, fills = 0;
  for (const XMMergeFill& stage : get.wallList) {
    checkMarks(stage.FillList());
    fills += stage.hasFill() ? 1 : 0;
    for (const XMMerge& pass : stage.xMMerges) {
      merges += pass.MergeCnt();
      for (const auto& l : pass.mergeList) checkMarks(l);
      for (const auto& l : pass.clearList) checkMarks(l);
      checkMarks(pass.FallList());
      checkMarks(pass.RBClearList());
    }
  }
  check(merges == get.MergeCnt());
  check(fills == get.FillCnt() && fills <= 1);
}

void runRaw(Bytes& b) {
  const std::uint8_t ranges = b.u8();
  const int minType = ranges == 255 ? i32(b) : ranges % 4;
  const std::uint8_t top = b.u8();
  const int maxType = top == 255 ? i32(b) : static_cast<int>(top % 14) - 2;
  static constexpr int kGot[] = {0, 8, 9, 10, 11};
  const std::uint8_t got = b.u8();
  const int maxTypeGot = got == 255 ? i32(b) : kGot[got % 5];

  BytesRandom random(b);
  XMGrid grid(9, 6, minType, maxType, &random);
  const std::uint8_t mode = b.u8();
  std::vector<int> wall;
  if (mode % 4 == 1) wall = settledWall(b);
  if (mode % 4 == 2) {
    wall.resize(54);
    for (int& c : wall) c = blockType(b);
  }
  if (mode & 4) {
    std::vector<int> fill(6);
    for (int& c : fill) c = blockType(b);
    grid.SetFillTypeSource([fill](int col) { return fill[col]; });
  }
  grid.generate(mode % 4 == 0 ? nullptr : &wall, maxTypeGot);
  // A negative minType lets the draw yield -1, an "empty" new block that leaves a gap.
  const bool mustStaySettled = mode % 4 != 2 && minType >= 0;

  std::optional<XMGet> last;
  for (int op = 0; op < 64 && !b.done(); ++op) {
    const std::uint8_t kind = b.u8();
    if (kind % 8 == 0) {
      checkMarks(grid.Revive());
      last.reset();
    } else {
      const int fired = blockType(b);
      const std::uint8_t at = b.u8();
      const int index = at == 255 ? i32(b) : at % 54;
      last = grid.OnGet(fired, index);
      checkGet(*last);
    }
    check(grid.RealBrickCnt() >= 0);
    check(static_cast<int>(grid.gridType.size()) == 54);
    if (mustStaySettled) check(settled(grid));
  }
  describe(grid, last ? &*last : nullptr);
}

// Codes a wall can hold in play: empty, numbers up to the 4096's clear, the specials
// refills bring and a fired brick.
bool playCode(int t) {
  return t == XMGrid::CELL_NONE || (t >= 0 && t <= XMGrid::CELL_VALUE_CLEAR + 1) || t == XMGrid::CELL_COIN ||
         t == XMGrid::CELL_QUESTION || t == XMGrid::CELL_BRICK || t == XMGrid::CELL_BLOCK;
}

void runDecoded(const rules_fuzz::Input& in) {
  rules_fuzz::SeedRandom random(in.seed);
  XMGrid grid(9, 6, in.minType, in.maxType, &random);
  if (in.fill) grid.SetFillTypeSource([fill = *in.fill](int col) { return fill[col]; });
  grid.generate(in.wall ? &*in.wall : nullptr, in.maxTypeGot);
  check(settled(grid));
  std::optional<XMGet> last;
  for (const rules_fuzz::Op& op : in.ops) {
    if (op.revive) {
      checkMarks(grid.Revive());
      last.reset();
    } else {
      const int index = rules_fuzz::aimIndex(op.aim, grid.gridType);
      check(inGrid(index));
      last = grid.OnGet(op.fireType, index);
      checkGet(*last);
    }
    check(grid.RealBrickCnt() >= 0);
    check(settled(grid));
    for (int t : grid.gridType) check(playCode(t));
  }
  describe(grid, last ? &*last : nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes b(data, size);
  const rules_fuzz::Input in = rules_fuzz::decode(b);
  // The debug text is formatted and dropped: its formatting runs over every record too.
  static const bool sinkSet = (Logger::SetSink([](Logger::Level, std::string_view) {}), true);
  (void)sinkSet;
  Logger::isOn(in.log);
  if (in.raw) {
    runRaw(b);
  } else {
    runDecoded(in);
  }
  return 0;
}
