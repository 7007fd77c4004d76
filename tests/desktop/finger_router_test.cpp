#include "desktop/finger_router.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Log {
  std::vector<std::string> lines;
  FingerRouter::Sink sink() {
    auto add = [this](const char* what) {
      return [this, what](int id, float x, float y) {
        lines.push_back(std::string(what) + " " + std::to_string(id) + " " + std::to_string(int(x)) + "," +
                        std::to_string(int(y)));
      };
    };
    return {add("down"), add("move"), add("up"), [this] { lines.push_back("cancel"); }};
  }
};

using S = FingerRouter::Source;

}  // namespace

TEST(FingerRouter, MouseButtonIsOneFingerAndHoverIsIgnored) {
  Log log;
  FingerRouter r(log.sink());
  r.Move(S::Mouse, 0, 5, 5);  // hovering
  r.Down(S::Mouse, 0, 10, 20);
  r.Down(S::Mouse, 0, 10, 20);  // repeated press
  r.Move(S::Mouse, 0, 15, 25);
  r.Up(S::Mouse, 0, 15, 25);
  r.Up(S::Mouse, 0, 15, 25);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"down -1 10,20", "move -1 15,25", "up -1 15,25"}));
}

TEST(FingerRouter, ATouchCopiedAsMouseGivesOneFingerOnly) {
  Log log;
  FingerRouter r(log.sink());
  r.Down(S::Touch, 7, 100, 100);
  r.Down(S::MouseFromTouch, 0, 100, 100);
  r.Move(S::MouseFromTouch, 0, 110, 100);
  r.Move(S::Touch, 7, 110, 100);
  r.Up(S::MouseFromTouch, 0, 110, 100);
  r.Up(S::Touch, 7, 110, 100);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"down 0 100,100", "move 0 110,100", "up 0 110,100"}));
}

// A cancel is not a release: no ups, one cancel, and the router forgets the fingers so
// the rest of those gestures says nothing; a new press is a new finger.
TEST(FingerRouter, TwoTouchesAreTwoFingersAndCancelForgetsThemWithoutUps) {
  Log log;
  FingerRouter r(log.sink());
  r.Down(S::Touch, 1, 1, 1);
  r.Down(S::Touch, 2, 2, 2);
  r.Down(S::TouchFromMouse, 3, 3, 3);
  r.Down(S::Mouse, 0, 4, 4);
  EXPECT_EQ(r.activeFingers(), 3u);
  r.CancelAll();
  r.CancelAll();  // nothing held: nothing to report
  EXPECT_EQ(r.activeFingers(), 0u);
  r.Move(S::Touch, 1, 5, 5);
  r.Up(S::Touch, 1, 5, 5);
  r.Up(S::Mouse, 0, 4, 4);
  r.Down(S::Mouse, 0, 6, 6);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"down 0 1,1", "down 1 2,2", "down -1 4,4", "cancel", "down -1 6,6"}));
}
