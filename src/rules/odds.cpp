/*
 * Weighted tables for block draws, each built with its picker on first use and then shared by
 * reference for the whole run.
 */
#include "rules/odds.h"

#include "rules/def.h"

const std::vector<PercentData<int>>& GameControllerOdds::blockOddsList() {
  // Thresholds become 15 and 100, so a draw of 14 gives brick and 15 normal.
  static const std::vector<PercentData<int>> list{{15, Def::BLOCK_TYPE_BRICK},
                                                  {85, ODDS_DRAW_NORMAL}};
  return list;
}

const RandPercent<int>& GameControllerOdds::randPercent() {
  static const RandPercent<int> picker(blockOddsList());
  return picker;
}

const std::vector<PercentData<int>>& gridBlockOddsList() {
  // Running sums are 1, 3, 7 and 100: draws 3 to 6 give brick.
  static const std::vector<PercentData<int>> list{{1, Def::BLOCK_TYPE_COIN},
                                                  {2, Def::BLOCK_TYPE_QUESTION},
                                                  {4, Def::BLOCK_TYPE_BRICK},
                                                  {93, ODDS_DRAW_NORMAL}};
  return list;
}

const RandPercent<int>& gridRandPercent() {
  static const RandPercent<int> picker(gridBlockOddsList());
  return picker;
}
