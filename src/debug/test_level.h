#pragma once
#include <string>
#include <vector>

// A fixed test wall: the grid in cell-index order (col + row * 6, row 0 at the bottom,
// -1 empty) and the first two blocks of the fire queue. An empty grid means the
// normal, generated wall.
struct Level {
  std::string name;
  int fireType = 0;
  int fireType2 = 0;
  int targetIndex = 0;  // informational only
  std::vector<int> grid;
};

// The walls of the Level drop-down, in its order.
std::vector<Level> testLevels();
