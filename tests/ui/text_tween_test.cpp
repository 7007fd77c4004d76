/*
 * Checks a label that counts from one number to another, moving the world on in 0.05 s frames. The
 * fixture puts the label on a bare widget, and count() collects each changed text until Step() is
 * 0, the sign that no count is running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/world.h"
#include "ui/text_tween.h"

namespace {

struct TextTweenTest : ::testing::Test {
  eng::World world;
  eng::Canvas canvas;
  // Members are built in declared order and destroyed in reverse: the canvas must precede this
  // reference into it, and the label goes before the world and widget it was given.
  eng::Widget& widget = canvas.Root().CreateChild("score");
  std::unique_ptr<TextTween> label;
  void SetUp() override {
    widget.AddLabel();
    label = std::make_unique<TextTween>(world, widget);
  }
  const std::string& text() const { return widget.label->text; }
  // The texts shown, one 0.05 s frame at a time, until the count stops.
  std::vector<std::string> count() {
    std::vector<std::string> shown;
    // The cap of 100 frames turns a count that never stops into a failed comparison rather than a
    // hang.
    for (int i = 0; i < 100 && label->Step() != 0; ++i) {
      const std::string before = text();
      world.Frame(0.05f);
      if (text() != before) shown.push_back(text());
    }
    return shown;
  }
};

TEST_F(TextTweenTest, CountsInEqualStepsAndLandsOnTheTarget) {
  struct Case {
    long long from, to;
    std::vector<std::string> shown;
  };
  // 0.3 s at 0.05 s a tick makes six steps, and the step is rounded up. 200 / 6 gives 34, with the
  // last step cut short from 170 to 200; -200 / 6 gives -33, which leaves 2 after six steps and
  // needs a seventh.
  const std::vector<Case> cases = {
      {0, 200, {"34", "68", "102", "136", "170", "200"}},
      {200, 0, {"167", "134", "101", "68", "35", "2", "0"}},
      {0, 3, {"1", "2", "3"}},
  };
  for (const Case& c : cases) {
    label->Value(c.from);
    label->ToValue(c.to, 0.3f);
    EXPECT_EQ(text(), std::to_string(c.from)) << "nothing changes before the first tick";
    EXPECT_EQ(count(), c.shown) << c.from << " -> " << c.to;
  }
}

TEST_F(TextTweenTest, SetsAtOnceWhenTheStepRoundsToZeroOrThereIsNoTime) {
  label->Value(3);
  label->ToValue(0, 0.3f);  // -0.5 rounds up to 0
  EXPECT_EQ(text(), "0");
  label->ToValue(50, 0);
  EXPECT_EQ(text(), "50");
  label->ToValue(50, 0.3f);
  EXPECT_EQ(text(), "50");
  EXPECT_EQ(label->Step(), 0);
}

TEST_F(TextTweenTest, GameTimeCountStopsWhilePausedUnlessUnscaled) {
  label->Value(0);
  label->ToValue(200, 0.3f);
  world.clock.SetTimeScale(0);
  world.Run(1, 0.05f);
  EXPECT_EQ(text(), "0");
  // The paused count was held, not dropped, so it can finish with the time scale still at 0.
  label->UnScaledTime(true);
  world.Run(1, 0.05f);
  EXPECT_EQ(text(), "200");
}

TEST_F(TextTweenTest, SettingTheValueStopsACountAndCommaGroupsThousands) {
  label->format(TextTween::Format::COMMA);
  label->ToValue(5000000, 0.3f);
  world.Frame(0.05f);
  label->Value(1234567);
  world.Run(1, 0.05f);
  EXPECT_EQ(text(), "1,234,567");
  EXPECT_EQ(label->ToValue(), 1234567) << "the target is the value set, not the dropped count's";
  // A negative interval is stored as 0.
  label->Interval(-1);
  EXPECT_FLOAT_EQ(label->Interval(), 0);
  EXPECT_EQ(GroupThousands(-1000), "-1,000");
  EXPECT_EQ(GroupThousands(999), "999");
}

}  // namespace
