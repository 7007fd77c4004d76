#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/touch_source.h"
#include "play/input_mgr.h"

namespace {

// A button covers the bottom 200 pixels of the screen.
struct InputMgrTest : ::testing::Test {
  eng::TouchSource touch;
  std::vector<std::string> log;
  eng::Subscription down, move, up;
  InputMgr* input = nullptr;

  void SetUp() override {
    touch.SetOverUiTest([](glm::vec2 p) { return p.y < 200; });
    input = &InputMgr::Create(touch);
    input->MultiTouch(false);
    input->TouchOverGUI(false);
    down = input->OnTouchDown.Subscribe([this](eng::Finger& f) { log.push_back("down " + pos(f)); });
    move = input->OnTouchMove.Subscribe([this](eng::Finger& f) { log.push_back("move " + pos(f)); });
    up = input->OnTouchUp.Subscribe([this](eng::Finger& f) { log.push_back("up " + pos(f)); });
  }
  void TearDown() override { InputMgr::DestroyInstance(); }
  static std::string pos(const eng::Finger& f) {
    return std::to_string(f.index) + "@" + std::to_string(int(f.screenPosition.x)) + "," +
           std::to_string(int(f.screenPosition.y));
  }
  void frame() { touch.Dispatch(); }
};

TEST_F(InputMgrTest, TouchStartingOnTheUiIsIgnoredEvenWhenDraggedOff) {
  touch.TouchDown(1, {100, 100});
  frame();
  touch.TouchMove(1, {100, 900});
  frame();
  touch.TouchUp(1, {100, 900});
  frame();
  EXPECT_TRUE(log.empty());

  input->TouchOverGUI(true);
  touch.TouchDown(2, {100, 100});
  frame();
  touch.TouchUp(2, {100, 100});
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"down 2@100,100", "up 2@100,100"}));
}

TEST_F(InputMgrTest, OnlyTheFirstFingerIsTrackedAndANewTouchIsNeededAfterIt) {
  touch.TouchDown(1, {500, 900});
  frame();
  touch.TouchDown(2, {600, 900});
  touch.TouchMove(1, {510, 900});
  frame();
  touch.TouchMove(2, {650, 950});
  frame();
  touch.TouchUp(1, {510, 900});
  frame();
  touch.TouchMove(2, {700, 950});  // still down, but never tracked
  frame();
  touch.TouchUp(2, {700, 950});
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"down 1@500,900", "move 1@510,900", "up 1@510,900"}));
}

TEST_F(InputMgrTest, ARestingFingerReportsNoMoves) {
  touch.TouchDown(1, {500, 900});
  frame();
  frame();
  touch.TouchMove(1, {520, 880});
  frame();
  frame();
  frame();
  touch.TouchMove(1, {520, 881});
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"down 1@500,900", "move 1@520,880", "move 1@520,881"}));
}

TEST_F(InputMgrTest, MultiTouchSwitchesEverythingOff) {
  input->MultiTouch(true);
  touch.TouchDown(1, {500, 900});
  frame();
  touch.TouchMove(1, {520, 900});
  frame();
  touch.TouchUp(1, {520, 900});
  frame();
  EXPECT_TRUE(log.empty());
}

TEST_F(InputMgrTest, CreationReplacesTheRegisteredManagerAndTurnsTheMouseOff) {
  touch.SetMouseInput(true);
  InputMgr& second = InputMgr::Create(touch);
  EXPECT_EQ(InputMgr::Inst(), &second);
  EXPECT_FALSE(touch.MouseInput());
  std::vector<std::string> seen;
  auto sub = second.OnTouchDown.Subscribe([&](eng::Finger&) { seen.push_back("second"); });
  touch.TouchDown(1, {500, 900});
  frame();
  EXPECT_EQ(seen, std::vector<std::string>{"second"});
  EXPECT_TRUE(log.empty()) << "the first manager is gone";

  second.OnDisable();
  touch.TouchUp(1, {500, 900});
  frame();
  InputMgr::DestroyInstance();
  EXPECT_EQ(InputMgr::Inst(), nullptr);
}

}  // namespace
