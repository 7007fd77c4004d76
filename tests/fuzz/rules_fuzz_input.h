#pragma once
// The rules fuzzer's input, decoded so that almost any bytes make a game the player could
// meet: a settled wall of codes that occur in play, fire types the queue and the props
// make, shots aimed mostly at a column's top, and the draws from a seed. One header byte
// in eight keeps the raw form (any int anywhere, draws taken from the bytes), for the
// broken saves a loaded wall may hold. `encode` writes the bytes that decode to a given
// input, so the seed corpus can be made from our own scenarios and played walls.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "rules/def.h"
#include "ground/random.h"

namespace rules_fuzz {

// Reads bytes in order; zeros once they run out.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}
  std::uint8_t u8() { return _pos < _size ? _data[_pos++] : 0; }
  std::uint32_t u32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | u8();
    return v;
  }
  bool done() const { return _pos >= _size; }

 private:
  const std::uint8_t* _data;
  std::size_t _size;
  std::size_t _pos = 0;
};

inline constexpr int kCells = Def::GRID_SIZE;
inline constexpr int kCols = Def::GRID_WIDTH;
inline constexpr int kRows = Def::GRID_HEIGHT;
inline constexpr int kMaxOps = 64;
inline constexpr std::uint8_t kRawMode = 7;
inline constexpr std::uint8_t kFreshMode = 6;

// Wall codes, weighted as play has them: the low numbers most, then the specials.
inline constexpr int kWallCodes[32] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 2, 3,
                                       4, 5, 0, 1, 2, 3, Def::BLOCK_TYPE_COIN, Def::BLOCK_TYPE_COIN,
                                       Def::BLOCK_TYPE_QUESTION, Def::BLOCK_TYPE_QUESTION,
                                       Def::BLOCK_TYPE_BRICK, Def::BLOCK_TYPE_BRICK, Def::BLOCK_TYPE_BRICK,
                                       Def::BLOCK_TYPE_BLOCK, 6, 7};
// Fired types: the queue's numbers and bricks, and the props.
inline constexpr int kFireCodes[20] = {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, Def::BLOCK_TYPE_BRICK,
                                       Def::BLOCK_TYPE_BRICK, Def::BLOCK_TYPE_BOMB, Def::BLOCK_TYPE_HORIZONTAL,
                                       Def::BLOCK_TYPE_VERTICAL, Def::BLOCK_TYPE_CLEAR, Def::BLOCK_TYPE_BLOCK,
                                       Def::BLOCK_TYPE_DOUBLE};
inline constexpr int kGot[5] = {0, 8, 9, 10, 11};
// A fire byte at or above this revives instead.
inline constexpr std::uint8_t kReviveByte = 250;

// splitmix64: the draws of a decoded input, the same on every platform.
class SeedRandom final : public IRandom {
 public:
  explicit SeedRandom(std::uint64_t seed) : _s(seed) {}
  int Range(int lo, int hi) override {
    if (hi <= lo) return lo;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(next() % span));
  }
  float Range(float lo, float) override { return lo; }

 private:
  std::uint64_t next() {
    std::uint64_t z = (_s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::uint64_t _s;
};

// Where a shot lands: a column's top block, the empty cell above it, or a fixed row.
struct Aim {
  enum class Kind { Top, Above, Row } kind = Kind::Row;
  int col = 0;
  int row = 0;  // Row only
};

struct Op {
  bool revive = false;
  int fireType = 0;
  Aim aim;
};

struct Input {
  bool raw = false;  // the rest is read by the raw decoder
  bool log = false;  // the rules write their debug lines (to a sink that drops them)
  int minType = 0;
  int maxType = Def::BLOCK_WALL_NOR_MAX;
  int maxTypeGot = 0;
  std::optional<std::vector<int>> wall;  // settled, 54 cells, row 0 first; none: a fresh wall
  std::optional<std::vector<int>> fill;  // the guide's refill types, -1 to draw
  std::uint32_t seed = 0;
  std::vector<Op> ops;
};

inline int pick(const int* table, int n, std::uint8_t b) { return table[b % n]; }

// The first byte index of a code in a table, or -1.
inline int codeIndex(const int* table, int n, int code) {
  for (int i = 0; i < n; ++i)
    if (table[i] == code) return i;
  return -1;
}

inline int columnTop(const std::vector<int>& cells, int col) {
  int row = 0;
  while (row < kRows && cells[col + row * kCols] != Def::BLOCK_CELL_NONE) ++row;
  return row;
}

// The cell a shot goes to on the wall as it stands: one of the 48 aimable cells (rows 0
// to 7), or the top row when named.
inline int aimIndex(const Aim& aim, const std::vector<int>& cells) {
  const int top = columnTop(cells, aim.col);
  int row = aim.row;
  if (aim.kind == Aim::Kind::Top) row = std::clamp(top - 1, 0, kRows - 2);
  if (aim.kind == Aim::Kind::Above) row = std::min(top, kRows - 2);
  return aim.col + row * kCols;
}

// The header byte: mode (bits 0-2), a guide refill (bit 3), an unusual range (bit 4),
// debug lines on (bit 5), the rest free for the mutator.
inline Input decode(Bytes& b) {
  Input in;
  const std::uint8_t head = b.u8();
  const std::uint8_t mode = head & 7;
  in.log = (head & 32) != 0;
  if (mode == kRawMode) {
    in.raw = true;
    return in;
  }
  in.maxTypeGot = kGot[b.u8() % 5];
  if (head & 16) {
    const std::uint8_t r = b.u8();
    in.minType = r % 4;
    in.maxType = (r / 4) % 14 - 2;
  }
  in.seed = b.u32();
  if (mode != kFreshMode) {
    std::vector<int> cells(kCells, Def::BLOCK_CELL_NONE);
    int heights[kCols];
    for (int& h : heights) h = b.u8() % kRows;
    for (int col = 0; col < kCols; ++col)
      for (int row = 0; row < heights[col]; ++row) cells[col + row * kCols] = pick(kWallCodes, 32, b.u8());
    in.wall = cells;
  }
  if (head & 8) {
    std::vector<int> fill(kCols);
    for (int& t : fill) {
      const std::uint8_t v = b.u8();
      t = (v & 1) ? Def::BLOCK_CELL_NONE : pick(kWallCodes, 32, static_cast<std::uint8_t>(v >> 1));
    }
    in.fill = fill;
  }
  while (!b.done() && static_cast<int>(in.ops.size()) < kMaxOps) {
    const std::uint8_t f = b.u8();
    if (f >= kReviveByte) {
      in.ops.push_back({true, 0, {}});
      continue;
    }
    const std::uint8_t a = b.u8();
    Op op;
    op.fireType = pick(kFireCodes, 20, f);
    op.aim.col = a % kCols;
    const int sel = a / kCols;  // 0 to 42
    if (sel < 16) {
      op.aim.kind = Aim::Kind::Top;
    } else if (sel < 32) {
      op.aim.kind = Aim::Kind::Above;
    } else {
      op.aim.kind = Aim::Kind::Row;
      op.aim.row = std::min(sel - 32, kRows - 1);
    }
    in.ops.push_back(op);
  }
  return in;
}

inline Input decode(const std::vector<std::uint8_t>& bytes) {
  Bytes b(bytes.data(), bytes.size());
  return decode(b);
}

// Bytes that decode to `in`. Codes outside the tables are left out of the wall (so it
// settles) and fall back to a number for a fired type; a range the header cannot say
// becomes the usual one. Raw inputs are not encoded.
inline std::vector<std::uint8_t> encode(const Input& in) {
  std::vector<std::uint8_t> out;
  const bool odd = in.minType != 0 || in.maxType != Def::BLOCK_WALL_NOR_MAX;
  const bool rangeFits = in.minType >= 0 && in.minType < 4 && in.maxType >= -2 && in.maxType < 12;
  std::uint8_t head = in.wall ? 0 : kFreshMode;
  if (in.fill) head |= 8;
  if (odd && rangeFits) head |= 16;
  if (in.log) head |= 32;
  out.push_back(head);
  const int got = codeIndex(kGot, 5, in.maxTypeGot);
  out.push_back(static_cast<std::uint8_t>(got < 0 ? 0 : got));
  if (head & 16) out.push_back(static_cast<std::uint8_t>(in.minType + 4 * (in.maxType + 2)));
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(in.seed >> shift));
  if (in.wall) {
    std::vector<int> columns[kCols];
    for (int col = 0; col < kCols; ++col)
      for (int row = 0; row < kRows - 1; ++row) {
        const int code = (*in.wall)[col + row * kCols];
        if (code != Def::BLOCK_CELL_NONE && codeIndex(kWallCodes, 32, code) >= 0) columns[col].push_back(code);
      }
    for (const auto& c : columns) out.push_back(static_cast<std::uint8_t>(c.size()));
    for (const auto& c : columns)
      for (int code : c) out.push_back(static_cast<std::uint8_t>(codeIndex(kWallCodes, 32, code)));
  }
  if (in.fill) {
    for (int t : *in.fill) {
      const int i = codeIndex(kWallCodes, 32, t);
      out.push_back(static_cast<std::uint8_t>(i < 0 ? 1 : 2 * i));
    }
  }
  for (std::size_t n = 0; n < in.ops.size() && n < kMaxOps; ++n) {
    const Op& op = in.ops[n];
    if (op.revive) {
      out.push_back(kReviveByte);
      continue;
    }
    const int f = codeIndex(kFireCodes, 20, op.fireType);
    out.push_back(static_cast<std::uint8_t>(f < 0 ? 0 : f));
    int sel = 32 + op.aim.row;
    if (op.aim.kind == Aim::Kind::Top) sel = 0;
    if (op.aim.kind == Aim::Kind::Above) sel = 16;
    out.push_back(static_cast<std::uint8_t>(op.aim.col + kCols * sel));
  }
  return out;
}

}  // namespace rules_fuzz
