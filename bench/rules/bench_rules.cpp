// Hits per second of XMGrid::OnGet on mid-game walls (5 to 7 rows, no merge pending).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "rules/xm_grid.h"
#include "ground/random.h"

namespace {

struct Shot {
  XMGrid wall;
  int fireType;
  int index;
};

// A settled wall of normal blocks where no two neighbours are equal, with the odd
// coin, question block or brick, as play leaves it between shots.
std::vector<int> midGameWall(SystemRandom& r) {
  std::vector<int> cells(54, -1);
  for (int col = 0; col < 6; ++col) {
    const int height = r.Range(5, 8);
    for (int row = 0; row < height; ++row) {
      const int i = col + row * 6;
      int t = r.Range(0, 6);
      if (r.Range(0, 100) < 5) t = 10001 + r.Range(0, 3);
      while ((col > 0 && cells[i - 1] == t) || (row > 0 && cells[i - 6] == t)) t = (t + 1) % 6;
      cells[i] = t;
    }
  }
  return cells;
}

// Aims at the top block of a column (a merge or a kick) or the empty cell above it.
int aim(const std::vector<int>& cells, SystemRandom& r) {
  const int col = r.Range(0, 6);
  int row = 0;
  while (row < 9 && cells[col + row * 6] != -1) ++row;
  if (r.Range(0, 2) == 0 && row > 0) --row;
  return col + (row < 9 ? row : 8) * 6;
}

std::vector<Shot> makeShots(SystemRandom& r, int count) {
  std::vector<Shot> shots;
  shots.reserve(count);
  for (int n = 0; n < count; ++n) {
    const std::vector<int> cells = midGameWall(r);
    XMGrid wall(9, 6, 0, 5, &r);
    wall.generate(cells, 0);
    const int index = aim(cells, r);
    // Half the shots match their target, so merges and chains are common.
    const int target = cells[index];
    const int fire = (target >= 0 && target <= 5 && r.Range(0, 2) == 0) ? target : r.Range(0, 6);
    shots.push_back({wall, fire, index});
  }
  return shots;
}

// A cheap generator (xorshift, multiply-shift range) to tell the rules' own cost from
// that of the game's Mersenne Twister source.
class FastRandom final : public IRandom {
 public:
  explicit FastRandom(std::uint32_t seed) : _s(0x9E3779B97F4A7C15ull ^ seed) {}
  int Range(int lo, int hi) override {
    if (hi <= lo) return lo;
    _s ^= _s << 13;
    _s ^= _s >> 7;
    _s ^= _s << 17;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<std::int64_t>(((_s >> 32) * span) >> 32));
  }
  float Range(float lo, float) override { return lo; }

 private:
  std::uint64_t _s;
};

template <class Random>
void BM_OnGet(benchmark::State& state) {
  SystemRandom setup(12345);
  const std::vector<Shot> shots = makeShots(setup, 256);
  Random r(54321);
  XMGrid grid = shots.front().wall;
  std::size_t n = 0;
  std::int64_t merges = 0;
  std::int64_t passes = 0;
  for (auto _ : state) {
    const Shot& s = shots[n++ % shots.size()];
    grid = s.wall;  // same sizes: the copy reuses the grid's storage
    grid.SetRandom(r);
    const XMGet get = grid.OnGet(s.fireType, s.index);
    merges += get.MergeCnt();
    for (const XMMergeFill& st : get.wallList) passes += static_cast<std::int64_t>(st.xMMerges.size());
    benchmark::DoNotOptimize(get.Score());
  }
  state.SetItemsProcessed(state.iterations());
  const auto perHit = [&](std::int64_t n) { return benchmark::Counter(static_cast<double>(n) / state.iterations()); };
  state.counters["merges/hit"] = perHit(merges);
  state.counters["passes/hit"] = perHit(passes);
}
BENCHMARK(BM_OnGet<SystemRandom>)->Name("BM_OnGet/game_random");
BENCHMARK(BM_OnGet<FastRandom>)->Name("BM_OnGet/fast_random");

}  // namespace

BENCHMARK_MAIN();
