#pragma once
#include <cstdint>
#include <span>

// The wall's report after a hit or a revive. `Grid` views the grid model's own cells and
// is overwritten by the next hit, so a receiver copies what it keeps.
class MWall {
 public:
  void Set(std::span<const std::int32_t> grid, std::int32_t score, std::int32_t maxType, bool reach) {
    this->grid = grid;
    this->score = score;
    this->maxType = maxType;
    this->reach = reach;
  }

  std::span<const std::int32_t> Grid() const { return grid; }
  std::int32_t Score() const { return score; }
  bool Reach() const { return reach; }
  std::int32_t MaxType() const { return maxType; }

 private:
  std::span<const std::int32_t> grid;
  std::int32_t score = 0;
  bool reach = false;
  std::int32_t maxType = 0;
};
