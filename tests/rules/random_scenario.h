#pragma once
// Random rules scenarios for the differential test: walls as play and the fuzzer make
// them, a few hits and a revive. Everything derives from one seed through our own
// generators, so a scenario is the same on every platform and standard library.
#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

#include "scenario.h"
#include "ground/random.h"

// splitmix64: the scenario's shape.
class SeedStream {
 public:
  explicit SeedStream(std::uint64_t seed) : _s(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (_s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform enough in [0, n) for test data.
  int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }

 private:
  std::uint64_t _s;
};

// The draws the rules make, from the same kind of stream.
class SeededRandom final : public IRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) : _s(seed) {}
  int Range(int lo, int hi) override {
    if (hi <= lo) return lo;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(_s.next() % span));
  }
  float Range(float lo, float) override { return lo; }

 private:
  SeedStream _s;
};

// A probe scenario (its draws come from a seeded source instead of a list), run with
// or without log lines.
struct RandomScenario : Scenario {
  bool logOn = false;
};

namespace random_scenario {

inline int anyType(SeedStream& s) {
  static constexpr int kTypes[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 19,
                                   10001, 10002, 10003, 10101, 10102, 10103, 10104, 10105, 10106};
  return kTypes[s.below(static_cast<int>(sizeof kTypes / sizeof kTypes[0]))];
}

// Normal blocks in [lo, hi] with the odd special block; `distinct` keeps neighbours apart.
inline std::vector<int> stackedWall(SeedStream& s, int lo, int hi, int specialPercent, bool distinct) {
  std::vector<int> cells(54, -1);
  const int span = hi - lo + 1;
  for (int col = 0; col < 6; ++col) {
    const int height = 1 + s.below(8);
    for (int row = 0; row < height; ++row) {
      const int i = col + row * 6;
      int t = lo + s.below(span);
      if (s.chance(specialPercent)) t = anyType(s);
      for (int k = 0; distinct && k < span && ((col > 0 && cells[i - 1] == t) || (row > 0 && cells[i - 6] == t)); ++k)
        t = lo + (t - lo + 1) % span;
      cells[i] = t == -1 ? 0 : t;
    }
  }
  return cells;
}

// Any codes, gaps included: loaded saves are not checked.
inline std::vector<int> noiseWall(SeedStream& s) {
  std::vector<int> cells(54);
  for (int& c : cells) c = s.chance(40) ? -1 : anyType(s);
  return cells;
}

inline int columnTop(const std::vector<int>& cells, int col) {
  int row = 0;
  while (row < 9 && cells[col + row * 6] != -1) ++row;
  return row;
}

inline int fireType(SeedStream& s, int target) {
  const int pick = s.below(100);
  if (pick < 45 && target >= 0 && target <= 11) return target;
  if (pick < 80) return s.below(6);
  if (pick < 95) {
    static constexpr int kSpecial[] = {10003, 10101, 10102, 10103, 10104, 10106};
    return kSpecial[s.below(6)];
  }
  return anyType(s);
}

}  // namespace random_scenario

// The scenario of one seed. Hits aim mostly at a column's top block or the cell above it;
// the cells are only a guess at the wall (the hits change it), which is what a player's aim is.
inline RandomScenario makeRandomScenario(std::uint64_t seed) {
  using namespace random_scenario;
  SeedStream s(seed);
  RandomScenario sc;
  sc.logOn = s.chance(25);
  const int range = s.below(100);
  if (range >= 85) {
    sc.minType = s.below(4);
    sc.maxType = s.below(14) - 2;
  }
  if (range >= 98) sc.maxType = INT_MAX;
  if (range == 97) sc.minType = -1;
  static constexpr int kGot[] = {0, 0, 0, 8, 9, 10, 11};
  sc.maxTypeGot = kGot[s.below(7)];

  std::vector<int> cells(54, -1);
  const int mode = s.below(100);
  if (mode < 35) {
    cells = stackedWall(s, 0, 5, 5, true);  // mid-game, as the benchmark's walls
  } else if (mode < 55) {
    cells = stackedWall(s, 0, 2, 3, false);  // crowded with equals: long chains
  } else if (mode < 70) {
    cells = stackedWall(s, 7, 11, 10, false);  // high values: 2048s, 4096 clears, real bricks
  } else if (mode < 85) {
    cells = stackedWall(s, 0, 11, 30, false);
  } else if (mode < 93) {
    cells = noiseWall(s);
  }
  if (mode < 93) sc.grid = cells;
  if (s.chance(10)) {
    std::vector<int> fill(6);
    for (int& t : fill) t = s.chance(50) ? -1 : anyType(s);
    sc.tutorialFill = fill;
  }

  const int hits = 2 + s.below(6);
  const int reviveAt = s.below(hits + 1);
  for (int n = 0; n <= hits; ++n) {
    if (n == reviveAt) {
      sc.ops.push_back({true, 0, 0});
      continue;
    }
    const int col = s.below(6);
    const int top = columnTop(cells, col);
    int row = s.chance(50) && top > 0 ? top - 1 : top;
    if (s.chance(15)) row = s.below(9);
    const int index = col + (row < 9 ? row : 8) * 6;
    sc.ops.push_back({false, fireType(s, cells[index]), index});
  }
  return sc;
}
