/*
 * Checks the guide as a small state machine: Next() moves the step on and hands out its text, and
 * the fire, target and fill lookups read their tables by the current step. The helper at() brings
 * a fresh guide to a step by calling Next() that many times. In the lookups -1 stands for none,
 * while 0 is a real value.
 */
#include "play/guide_steps.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

GuideSteps at(int nexts) {
  GuideSteps s;
  for (int i = 0; i < nexts; ++i) s.Next();
  return s;
}

TEST(GuideSteps, TheStartingWallIsThreeFixedRowsUnderSixEmptyOnes) {
  const std::vector<int>& level = GuideSteps::Level();
  ASSERT_EQ(level.size(), 54u);
  const std::vector<int> rows{4, 0, 5, 4, 2, 3, 10003, 1, 2, 3, 5, 0, 4, 3, 0, 2, 1, 4};
  EXPECT_EQ(std::vector<int>(level.begin(), level.begin() + 18), rows);
  for (std::size_t i = 18; i < 54; ++i) EXPECT_EQ(level[i], -1) << i;
}

TEST(GuideSteps, NextShowsTheFourTextsThenEndsOnceAndStaysEnded) {
  GuideSteps s;
  const std::optional<LangID> texts[] = {LangID::guide_step_1, LangID::guide_step_2, LangID::guide_step_3,
                                         LangID::guide_step_4, std::nullopt, std::nullopt};
  // The fifth Next() has no text and jumps from 4 to 6, so index 5 is never seen; a further call
  // stays at 6.
  const int indexes[] = {1, 2, 3, 4, 6, 6};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.Next(), texts[i]);
    EXPECT_EQ(s.StepIndex(), indexes[i]);
    EXPECT_EQ(s.GuideDone(), i >= 4);
  }
  s.Reset();
  EXPECT_EQ(s.StepIndex(), 0);
  EXPECT_FALSE(s.GuideDone());
}

// Before the first step (index 0) and after the last (6) every lookup says "none": the
// tables are never read outside their rows.
TEST(GuideSteps, FireTargetAndFillLookupsByStep) {
  struct Case {
    int nexts, stepIndex;
    int fire1, fire2, fire3;
    int target1, target2;
    int fill0, fill5;
  };
  // The fire columns are a window of three sliding over 3, 0, 10003, 10003, 0 and starting at the
  // step: step 2 reads 10003, 10003, 0, and step 3 runs past the end and gets -1 for the third.
  const Case cases[] = {
      {0, 0, 3, 0, 10003, -1, -1, -1, -1},
      {1, 1, 0, 10003, 10003, 8, 9, 5, 5},
      {2, 2, 10003, 10003, 0, 15, 16, 1, 10002},
      {3, 3, 10003, 0, -1, 19, 18, 1, 0},
      {4, 4, 0, -1, -1, 2, 21, -1, -1},
      {5, 6, -1, -1, -1, -1, -1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stepIndex);
    const GuideSteps s = at(c.nexts);
    EXPECT_EQ(s.StepIndex(), c.stepIndex);
    EXPECT_EQ(s.fire1(), c.fire1);
    EXPECT_EQ(s.fire2(), c.fire2);
    EXPECT_EQ(s.fire3(), c.fire3);
    EXPECT_EQ(s.target1(), c.target1);
    EXPECT_EQ(s.target2(), c.target2);
    EXPECT_EQ(s.getFillType(0), c.fill0);
    EXPECT_EQ(s.getFillType(5), c.fill5);
  }
}

TEST(GuideSteps, FillTypesAreTheStepsRowsAndNoneOutsideTheColumns) {
  const std::array<int, 6>* rows[] = {&GuideSteps::FILL_1, &GuideSteps::FILL_2, &GuideSteps::FILL_3};
  for (int step = 1; step <= 3; ++step) {
    const GuideSteps s = at(step);
    for (int col = 0; col < 6; ++col) EXPECT_EQ(s.getFillType(col), (*rows[step - 1])[std::size_t(col)]);
    EXPECT_EQ(s.getFillType(-1), -1);
    EXPECT_EQ(s.getFillType(6), -1);
  }
}

}  // namespace
