#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/touch_source.h"

namespace {

struct TouchTest : ::testing::Test {
  eng::TouchSource touch;
  std::vector<std::string> log;
  eng::Subscription a, b, c, d;
  void SetUp() override {
    d = touch.OnFingerCancel.Subscribe([this](eng::Finger& f) { log.push_back("cancel " + std::to_string(f.index)); });
    a = touch.OnFingerDown.Subscribe([this](eng::Finger& f) { log.push_back("down " + std::to_string(f.index)); });
    b = touch.OnFingerUpdate.Subscribe([this](eng::Finger& f) {
      log.push_back("update " + std::to_string(f.index) + " " + std::to_string(int(f.lastScreenPosition.x)) + ">" +
                    std::to_string(int(f.screenPosition.x)));
    });
    c = touch.OnFingerUp.Subscribe([this](eng::Finger& f) { log.push_back("up " + std::to_string(f.index)); });
  }
};

TEST_F(TouchTest, FingerPositionsAndNotificationOrder) {
  touch.TouchDown(7, {10, 10});
  touch.Dispatch();
  touch.TouchMove(7, {30, 10});
  touch.Dispatch();
  touch.Dispatch();
  const eng::Finger* f = touch.Fingers().front().get();
  EXPECT_EQ(f->startScreenPosition, glm::vec2(10, 10));
  touch.TouchUp(7, {40, 10});
  touch.Dispatch();
  EXPECT_EQ(log, (std::vector<std::string>{"down 7", "update 7 10>10", "update 7 10>30", "update 7 30>30",
                                           "update 7 30>40", "up 7"}));
  EXPECT_TRUE(touch.Fingers().empty());
}

TEST_F(TouchTest, MouseIsAFingerOnlyWhenAllowedOrWithoutTouchScreen) {
  touch.SetMouseInput(false);
  touch.SetHasTouchScreen(true);
  touch.MouseDown({5, 5});
  touch.Dispatch();
  EXPECT_TRUE(log.empty());
  touch.SetHasTouchScreen(false);  // the desktop: the mouse stays the finger
  touch.MouseDown({5, 5});
  touch.MouseUp({6, 5});
  touch.Dispatch();
  EXPECT_EQ(log, (std::vector<std::string>{"down -1", "update -1 5>6", "up -1"}));
}

TEST_F(TouchTest, OverGuiAsksTheUiAtTheCurrentPosition) {
  touch.SetOverUiTest([](glm::vec2 p) { return p.y > 100; });
  touch.TouchDown(1, {0, 150});
  touch.Dispatch();
  eng::Finger& f = *touch.Fingers().front();
  EXPECT_TRUE(f.IsOverGui());
  touch.TouchMove(1, {0, 50});
  touch.Dispatch();
  EXPECT_FALSE(f.IsOverGui());
}

// Focus lost: the held fingers go without an up, in input order; what follows the
// cancel for those ids is ignored and a new down is a new touch.
TEST_F(TouchTest, CancelDropsTheLiveFingersWithoutAnUp) {
  touch.TouchDown(1, {10, 10});
  touch.TouchDown(2, {20, 10});
  touch.TouchUp(2, {25, 10});
  touch.Dispatch();
  log.clear();
  touch.TouchMove(1, {30, 10});
  touch.CancelAll();
  touch.TouchDown(3, {40, 10});  // after the cancel: stays
  touch.TouchMove(1, {50, 10});
  touch.TouchUp(1, {50, 10});
  touch.Dispatch();
  EXPECT_EQ(log, (std::vector<std::string>{"down 3", "update 3 40>40", "cancel 1"}));
  ASSERT_EQ(touch.Fingers().size(), 1u);
  EXPECT_EQ(touch.Fingers().front()->index, 3);

  log.clear();
  touch.TouchDown(4, {60, 10});
  touch.CancelAll();  // down and gone in one frame: never announced, so no cancel either
  touch.Dispatch();
  EXPECT_EQ(log, (std::vector<std::string>{"cancel 3"}));
  touch.TouchDown(1, {70, 10});
  touch.Dispatch();
  EXPECT_EQ(log.back(), "update 1 70>70");
}

// Lifted fingers leave the id lookup at once, so many taps in one frame cost work in
// proportion to their number (a scan over every finger seen would be quadratic).
TEST(TouchLookup, ManyTapsInOneFrameStayLinear) {
  auto stepsFor = [](int taps) {
    eng::TouchSource touch;
    int ups = 0;
    auto sub = touch.OnFingerUp.Subscribe([&](eng::Finger&) { ++ups; });
    touch.TouchDown(-7, {0, 0});  // one finger held throughout
    for (int i = 0; i < taps; ++i) {
      touch.TouchDown(i, {1, 1});
      touch.TouchUp(i, {1, 1});
    }
    touch.Dispatch();
    EXPECT_EQ(ups, taps);
    return touch.LookupSteps();
  };
  const auto small = stepsFor(10'000), large = stepsFor(100'000);
  EXPECT_LT(large, 15 * small) << small << " steps for 1e4 taps, " << large << " for 1e5";
  EXPECT_LT(large, 1'000'000u);
}

}  // namespace
