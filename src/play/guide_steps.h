#pragma once
#include <array>
#include <optional>
#include <vector>

#include "lang/lang_id.h"

// The tutorial's fixed data and where it stands: the starting wall, the fire sequence,
// the refill types of steps 1 to 3 and the cell pair of each step. No presentation:
// the guide layer shows what this says.
class GuideSteps {
 public:
  static constexpr int STEP_1 = 1;
  static constexpr int STEP_2 = 2;
  static constexpr int STEP_3 = 3;
  static constexpr int STEP_4 = 4;
  // The index after the last step once the tutorial is over.
  static constexpr int kDoneIndex = 6;

  static constexpr std::array<int, 5> FIRE{3, 0, 10003, 10003, 0};
  static constexpr std::array<int, 6> FILL_1{5, 1, 4, 3, 4, 5};
  static constexpr std::array<int, 6> FILL_2{1, 3, 0, 1, 2, 10002};
  static constexpr std::array<int, 6> FILL_3{1, 3, 1, 0, 2, 0};
  // Per step: the cell the demonstration starts from, the cell that must be hit.
  static constexpr std::array<std::array<int, 2>, 4> TARGET{{{8, 9}, {15, 16}, {19, 18}, {2, 21}}};

  // The starting wall: 54 types in cell-index order, rows 3 to 8 empty.
  static const std::vector<int>& Level();

  // Back to before step 1.
  void Reset();
  // Moves on: the text of the step now shown, or none when the tutorial has just ended
  // (or had ended before).
  std::optional<LangID> Next();

  int StepIndex() const { return stepIndex; }
  bool GuideDone() const { return guideDone; }

  int fire1() const { return fire(stepIndex); }
  int fire2() const { return fire(stepIndex + 1); }
  int fire3() const { return fire(stepIndex + 2); }
  // Outside steps 1 to 4 (before the first, after the last) there is no cell: -1.
  int target1() const { return target(0); }
  int target2() const { return target(1); }
  int getFillType(int col) const;

 private:
  static int fire(int index);
  int target(int which) const;

  int stepIndex = 0;
  bool guideDone = false;
};
