#pragma once
// The rules fuzzer's seed corpus: the differential test's scenarios and walls met in
// play, as fuzzer inputs. Everything derives from fixed seeds, so the corpus is the same
// on every build.
#include <cstdint>
#include <vector>

#include "rules/random_scenario.h"
#include "rules/xm_grid.h"
#include "rules_fuzz_input.h"

namespace rules_fuzz {

// A differential scenario as an input; what the decoded form cannot hold is dropped.
inline Input fromScenario(const RandomScenario& sc, std::uint32_t seed) {
  Input in;
  in.minType = sc.minType;
  in.maxType = sc.maxType;
  in.maxTypeGot = sc.maxTypeGot;
  in.wall = sc.grid;
  in.fill = sc.tutorialFill;
  in.seed = seed;
  in.log = sc.logOn;
  for (const ProbeOp& p : sc.ops) {
    Op op;
    op.revive = p.revive;
    op.fireType = p.fireType;
    op.aim = {Aim::Kind::Row, p.index % kCols, p.index / kCols};
    in.ops.push_back(op);
  }
  return in;
}

// A shot as a player makes it: a queue draw (a brick 15 % of the time) or now and then a
// prop, at the top of a column or just above it.
inline Op playerShot(SeedStream& s) {
  Op op;
  static constexpr int kProps[] = {Def::BLOCK_TYPE_BOMB, Def::BLOCK_TYPE_HORIZONTAL, Def::BLOCK_TYPE_VERTICAL,
                                   Def::BLOCK_TYPE_CLEAR, Def::BLOCK_TYPE_DOUBLE};
  op.fireType = s.chance(15) ? Def::BLOCK_TYPE_BRICK : s.below(6);
  if (s.chance(3)) op.fireType = kProps[s.below(5)];
  op.aim = {s.chance(70) ? Aim::Kind::Above : Aim::Kind::Top, s.below(kCols), 0};
  return op;
}

// The wall after up to `shots` shots from a fresh start, stopping short of the shot that
// would reach the top, then a tail of further shots for the fuzzer to start from.
inline Input playedWall(std::uint64_t seed, int shots) {
  SeedStream s(seed);
  SeedRandom random(seed);
  XMGrid grid(kRows, kCols, 0, Def::BLOCK_WALL_NOR_MAX, &random);
  grid.generate(nullptr, 0);
  for (int n = 0; n < shots; ++n) {
    const Op op = playerShot(s);
    const XMGrid before = grid;
    if (!grid.OnGet(op.fireType, aimIndex(op.aim, grid.gridType)).Reach()) continue;
    grid = before;
    break;
  }
  Input in;
  in.wall = grid.gridType;
  for (int k = 4; k >= 0; --k)
    if (grid.MaxTypeGot() >= kGot[k]) {
      in.maxTypeGot = kGot[k];
      break;
    }
  in.seed = static_cast<std::uint32_t>(seed * 2654435761u);
  for (int n = 0; n < 12; ++n) in.ops.push_back(playerShot(s));
  return in;
}

inline std::vector<std::vector<std::uint8_t>> seedCorpus() {
  std::vector<std::vector<std::uint8_t>> out;
  for (std::uint64_t seed = 0; seed < 1000; ++seed)
    out.push_back(encode(fromScenario(makeRandomScenario(seed), static_cast<std::uint32_t>(seed))));
  for (std::uint64_t seed = 0; seed < 200; ++seed) out.push_back(encode(playedWall(seed, 5 + 3 * (seed % 40))));
  return out;
}

}  // namespace rules_fuzz
