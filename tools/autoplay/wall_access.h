#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "wall/wall.h"

// The wall's own bookkeeping (every block it made and its pool), which the view check
// needs and the game never shows.
class WallTestAccess {
 public:
  static const std::vector<std::unique_ptr<Block>>& All(const Wall& w) { return w._allBlocks; }
  static const std::deque<Block*>& Pool(const Wall& w) { return w.blockQueue; }
};
