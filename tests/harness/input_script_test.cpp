#include "harness/input_script.h"

#include <gtest/gtest.h>

TEST(InputScript, ReadsEveryEventKindAndSortsByTime) {
  const InputScript s = ParseInputScript(
      "# a drag\n"
      "0.5 down 100 200\n"
      "0.6 move 120.5 180\n"
      "\n"
      "2 quit\n"
      "0.7 up 130 170\n"
      "1.0 key Down\n"
      "1.5 click EndDiag/btns/Btn Revive \r\n"
      "1.8 unfocus\n"
      "3 kill\n");
  ASSERT_TRUE(s.errors.empty());
  ASSERT_EQ(s.events.size(), 8u);
  EXPECT_EQ(s.events[0].kind, ScriptEvent::Kind::Down);
  EXPECT_FLOAT_EQ(s.events[0].x, 100);
  EXPECT_FLOAT_EQ(s.events[1].x, 120.5f);
  EXPECT_EQ(s.events[2].kind, ScriptEvent::Kind::Up);
  EXPECT_EQ(s.events[3].kind, ScriptEvent::Kind::Key);
  EXPECT_EQ(s.events[3].key, "Down");
  EXPECT_EQ(s.events[4].kind, ScriptEvent::Kind::Click);
  EXPECT_EQ(s.events[4].path, "EndDiag/btns/Btn Revive");  // the rest of the line, trimmed
  EXPECT_EQ(s.events[5].kind, ScriptEvent::Kind::Unfocus);
  EXPECT_EQ(s.events[6].kind, ScriptEvent::Kind::Quit);
  EXPECT_EQ(s.events[7].kind, ScriptEvent::Kind::Kill);
}

TEST(InputScript, BadLinesAreSkippedAndNamed) {
  const InputScript s = ParseInputScript(
      "x down 1 2\n"
      "1 jump\n"
      "1 down 5\n"
      "1 key\n"
      "-1 quit\n"
      "1 up 1 2 3\n"
      "1 click  \t\n"
      "3 down 1 2\n");
  ASSERT_EQ(s.events.size(), 1u);
  EXPECT_DOUBLE_EQ(s.events[0].time, 3);
  ASSERT_EQ(s.errors.size(), 7u);
  EXPECT_EQ(s.errors[0].rfind("line 1:", 0), 0u);
  EXPECT_EQ(s.errors[6].rfind("line 7:", 0), 0u);
}

TEST(InputScript, PlayerHandsOutDueEventsOnceInOrder) {
  ScriptPlayer player(ParseInputScript("0 down 1 1\n0 move 2 2\n1 up 2 2\n").events);
  EXPECT_EQ(player.Due(0).size(), 2u);
  EXPECT_TRUE(player.Due(0.5).empty());
  const auto last = player.Due(5);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0].kind, ScriptEvent::Kind::Up);
  EXPECT_TRUE(player.Done());
}

// A coordinate that is there but unusable is named as such, not as missing.
TEST(InputScript, BadCoordinatesSayWhatIsWrong) {
  struct Case {
    const char* line;
    const char* says;
  };
  const Case cases[] = {
      {"1 down nan 5", "finite"},  {"1 move 3 inf", "finite"}, {"1 up -inf 2", "finite"},
      {"1 down 1e300 2", "finite"}, {"1 down 4 abc", "numbers, got \"abc\""}, {"1 down 4", "needs X and Y"},
  };
  for (const Case& c : cases) {
    const InputScript s = ParseInputScript(c.line);
    EXPECT_TRUE(s.events.empty()) << c.line;
    ASSERT_EQ(s.errors.size(), 1u) << c.line;
    EXPECT_NE(s.errors[0].find(c.says), std::string::npos) << c.line << ": " << s.errors[0];
  }
}
