/*
 * Keeps the tutorial's place as one step index and answers questions about the current step from
 * that index and the constant tables. Next moves the index on; the fire, target and refill lookups
 * only read it, and give -1 where it points outside their data.
 */
#include "play/guide_steps.h"

#include "rules/def.h"

const std::vector<int>& GuideSteps::Level() {
  static const std::vector<int> level = [] {
    std::vector<int> cells(Def::GRID_SIZE, Def::BLOCK_CELL_NONE);
    const int rows[3][6] = {{4, 0, 5, 4, 2, 3}, {10003, 1, 2, 3, 5, 0}, {4, 3, 0, 2, 1, 4}};
    // Cells are numbered row by row, six to a row: rows[1][0], the brick 10003, lands in cell 6,
    // and the last cell written is 17.
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 6; ++c) cells[static_cast<std::size_t>(r * 6 + c)] = rows[r][c];
    return cells;
  }();
  return level;
}

void GuideSteps::Reset() {
  stepIndex = 0;
  guideDone = false;
}

std::optional<LangID> GuideSteps::Next() {
  if (guideDone) return std::nullopt;
  const int s = stepIndex;
  stepIndex = s + 1;
  switch (s) {
    case 0: return LangID::guide_step_1;
    case 1: return LangID::guide_step_2;
    case 2: return LangID::guide_step_3;
    case 3: return LangID::guide_step_4;
    default: break;
  }
  // Reached from index 4: s + 2 gives 6, kDoneIndex, replacing the 5 stored above. guideDone then
  // makes later calls return early, so the index stays there until Reset.
  stepIndex = s + 2;
  guideDone = true;
  return std::nullopt;
}

int GuideSteps::fire(int index) {
  if (index < 0 || index >= static_cast<int>(FIRE.size())) return Def::BLOCK_CELL_NONE;
  return FIRE[static_cast<std::size_t>(index)];
}

// The table begins with step 1, hence the shift by one: at stepIndex 2, target(1) reads
// TARGET[1][1], cell 16.
int GuideSteps::target(int which) const {
  // Before the first step the index would fall below the table: no cell then either.
  const int step = stepIndex - 1;
  if (step < 0 || step >= static_cast<int>(TARGET.size())) return Def::BLOCK_CELL_NONE;
  return TARGET[static_cast<std::size_t>(step)][static_cast<std::size_t>(which)];
}

int GuideSteps::getFillType(int col) const {
  if (col < 0 || col >= 6) return Def::BLOCK_CELL_NONE;
  const auto c = static_cast<std::size_t>(col);
  switch (stepIndex) {
    case STEP_1: return FILL_1[c];
    case STEP_2: return FILL_2[c];
    case STEP_3: return FILL_3[c];
    default: return Def::BLOCK_CELL_NONE;
  }
}
