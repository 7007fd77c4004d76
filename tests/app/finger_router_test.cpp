#include "app/finger_router.h"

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
    return {add("down"), add("move"), add("up")};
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

TEST(FingerRouter, TwoTouchesAreTwoFingersAndCancelLiftsThem) {
  Log log;
  FingerRouter r(log.sink());
  r.Down(S::Touch, 1, 1, 1);
  r.Down(S::Touch, 2, 2, 2);
  r.Down(S::TouchFromMouse, 3, 3, 3);
  EXPECT_EQ(r.activeFingers(), 2u);
  r.CancelAll();
  EXPECT_EQ(r.activeFingers(), 0u);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"down 0 1,1", "down 1 2,2", "up 0 1,1", "up 1 2,2"}));
}
