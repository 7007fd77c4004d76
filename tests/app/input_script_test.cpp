/*
 * Feeds small scripts, given as text, to ParseInputScript and checks the events and errors that
 * come back, then steps a ScriptPlayer through them. Time is just a number passed to Due, so the
 * tests need no real clock.
 */
#include "app/input_script.h"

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
      "1.5 click EndDiag/btns/Btn Revive \r\n");
  ASSERT_TRUE(s.errors.empty());
  ASSERT_EQ(s.events.size(), 6u);
  EXPECT_EQ(s.events[0].kind, ScriptEvent::Kind::Down);
  EXPECT_FLOAT_EQ(s.events[0].x, 100);
  EXPECT_FLOAT_EQ(s.events[1].x, 120.5f);
  EXPECT_EQ(s.events[2].kind, ScriptEvent::Kind::Up);
  EXPECT_EQ(s.events[3].kind, ScriptEvent::Kind::Key);
  EXPECT_EQ(s.events[3].key, "Down");
  EXPECT_EQ(s.events[4].kind, ScriptEvent::Kind::Click);
  EXPECT_EQ(s.events[4].path, "EndDiag/btns/Btn Revive");  // the rest of the line, trimmed
  // Quit is written before up, key and click but its time, 2, is the latest, so sorting puts it
  // last.
  EXPECT_EQ(s.events[5].kind, ScriptEvent::Kind::Quit);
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
  // Jumping from 0.5 to 5 still yields the event timed at 1.
  const auto last = player.Due(5);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0].kind, ScriptEvent::Kind::Up);
  EXPECT_TRUE(player.Done());
}
