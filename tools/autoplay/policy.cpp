/*
 * Picks the cell of a shot, either with a single draw or by playing the shot at each aimable cell
 * on a copy of the grid and keeping the cell of highest value.
 */
#include "policy.h"

#include <limits>

#include "rules/xm_grid.h"
#include "rules/xm_utils.h"

int CellChooser::Choose(const XMGrid& grid, int fireType) {
  if (_policy == Policy::Greedy) return greedy(grid, fireType);
  return _random.Range(0, kAimableCells);
}

int CellChooser::greedy(const XMGrid& grid, int fireType) {
  int best = _random.Range(0, kAimableCells);
  double bestValue = -std::numeric_limits<double>::infinity();
  for (int cell = 0; cell < kAimableCells; ++cell) {
    XMGrid trial = grid;
    // The same private draws for every trial: the cells compete on equal terms.
    SystemRandom draws(12345u);
    trial.SetRandom(draws);
    const XMGet get = trial.OnGet(fireType, cell);
    int height = 0;
    for (int i = 0; i < trial.Size(); ++i) {
      // Cell 13 in a six-column grid is in row 13 / 6 + 1 = 3, counted from 1.
      if (trial.gridType[static_cast<std::size_t>(i)] != -1) height = std::max(height, i / trial.MaxCols() + 1);
    }
    // A score of 30 with a wall 4 rows high gives 30 - 40 = -10, plus noise below 0.5 to split
    // equal cells.
    double value = get.Score() - 10.0 * height + _random.Range(0.0f, 0.5f);
    // A penalty, not a ban: if every cell reaches the line, the best of them is still returned.
    if (get.Reach()) value -= 1e9;
    if (value > bestValue) {
      bestValue = value;
      best = cell;
    }
  }
  return best;
}
