#include "app/world_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"
#include "platform/platform_helper.h"

namespace {

struct Stage : eng::Screen {
  using eng::Screen::Screen;
};

struct WorldHostTest : ::testing::Test {
  eng::World world;
  WorldHost host{world};
  std::vector<std::string> log;
  eng::Subscription down, up, cancel, key, background, size;

  void SetUp() override {
    world.screens.Register("Stage", [](eng::World& w) { return std::make_unique<Stage>(w); });
    world.screens.Load("Stage");
    world.touch.SetHasTouchScreen(false);
    auto where = [](const eng::Finger& f) {
      return std::to_string(int(f.screenPosition.x)) + "," + std::to_string(int(f.screenPosition.y));
    };
    down = world.touch.OnFingerDown.Subscribe([this, where](eng::Finger& f) { log.push_back("down " + where(f)); });
    up = world.touch.OnFingerUp.Subscribe([this, where](eng::Finger& f) { log.push_back("up " + where(f)); });
    cancel = world.touch.OnFingerCancel.Subscribe([this](eng::Finger&) { log.push_back("cancel"); });
    key = world.OnKey.Subscribe([this](const std::string& k) { log.push_back("key " + k); });
    background = world.OnBackground.Subscribe([this] { log.push_back("background"); });
    size = world.OnScreenSizeChanged.Subscribe([this](glm::vec2 s) {
      log.push_back("size " + std::to_string(int(s.x)) + "x" + std::to_string(int(s.y)));
    });
    host.Step(0.01f, {540, 960});
    log.clear();
  }
};

// The window's y runs down, the touch source's up; a held finger taken away by focus
// loss or the panel is a cancel, never a release that could fire a shot.
TEST_F(WorldHostTest, FingersAreFlippedAndACancelIsNotARelease) {
  host.FingerDown(-1, {100, 900});
  host.Step(0.01f, {540, 960});
  host.CancelFingers();
  host.FingerUp(-1, {100, 900});
  host.Step(0.01f, {540, 960});
  host.FingerDown(4, {10, 10});
  host.Step(0.01f, {540, 960});
  host.FingerUp(4, {20, 10});
  host.Step(0.01f, {540, 960});
  EXPECT_EQ(log, (std::vector<std::string>{"down 100,60", "cancel", "down 10,950", "up 20,950"}));
}

TEST_F(WorldHostTest, KeysBackgroundAndResizesReachTheWorldsEvents) {
  host.Key("Escape");
  host.Background();
  host.Step(0.01f, {540, 960});  // same size: nothing raised
  host.Step(0.01f, {0, 0});      // a minimised window keeps the last size
  host.FingerDown(-1, {0, 900});
  host.Step(0.01f, {0, 0});
  host.CancelFingers();  // the resize is raised before the frame hands out the cancel
  host.Step(0.01f, {1080, 1920});
  EXPECT_EQ(log, (std::vector<std::string>{"key Escape", "background", "down 0,60", "size 1080x1920", "cancel"}));
  EXPECT_EQ(world.ScreenSize(), glm::vec2(1080, 1920));
  EXPECT_EQ(world.screens.Current()->UI().ScreenSize(), glm::vec2(1080, 1920));
}

// A safe area the platform reports reaches the display the layout reads; a change of
// it alone lays the screen out again, one that did not change does not.
TEST_F(WorldHostTest, ASafeAreaReachesTheDisplayAndMovesTheLayout) {
  auto& display = external::PlatformHelper::instance().display();
  EXPECT_EQ(display.SafeArea(), (external::Rect{0, 0, 540, 960}));
  host.SetSafeArea({0, 30, 540, 880});
  host.Step(0.01f, {540, 960});
  host.Step(0.01f, {540, 960});
  EXPECT_EQ(display.SafeArea(), (external::Rect{0, 30, 540, 880}));
  host.SetSafeArea({0, 0, 1080, 1920});
  host.Step(0.01f, {1080, 1920});
  EXPECT_EQ(log, (std::vector<std::string>{"size 540x960", "size 1080x1920"}));
  EXPECT_EQ(display.SafeArea(), (external::Rect{0, 0, 1080, 1920}));
}

}  // namespace
