#pragma once
#include <vector>

#include "rules/rand_percent.h"

// The result that tells the caller of a picker to draw an ordinary normal type instead.
inline constexpr int ODDS_DRAW_NORMAL = 11;

// Odds of the block the game controller loads next into the fire queue while bricks are
// allowed: brick 15, a normal block 85.
struct GameControllerOdds {
  static const std::vector<PercentData<int>>& blockOddsList();
  static const RandPercent<int>& randPercent();
};

// Odds of a special block in a refill: coin 1, question 2, brick 4, a normal block 93.
// XMGrid::blockOddsList() and XMGrid::randPercent() hand these out.
const std::vector<PercentData<int>>& gridBlockOddsList();
const RandPercent<int>& gridRandPercent();
