#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/touch_source.h"

namespace {

struct TouchTest : ::testing::Test {
  eng::TouchSource touch;
  std::vector<std::string> log;
  eng::Subscription a, b, c;
  void SetUp() override {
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

}  // namespace
