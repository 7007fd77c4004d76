#pragma once
#include <cstdint>

#include "ground/random.h"
#include "options.h"

class XMGrid;

// The cells a shot can be aimed at: rows 0 to 7.
inline constexpr int kAimableCells = 48;

// Picks the cell of the next shot. Its random sources are its own, so choosing never
// takes a draw from the game's.
class CellChooser {
 public:
  CellChooser(Policy policy, std::uint32_t seed) : _policy(policy), _random(seed ^ 0x5eedu) {}
  int Choose(const XMGrid& grid, int fireType);
  IRandom& Random() { return _random; }

 private:
  // Tries every cell on a copy of the grid: the best score that does not reach the line,
  // then the lowest wall.
  int greedy(const XMGrid& grid, int fireType);

  Policy _policy;
  SystemRandom _random;
};
