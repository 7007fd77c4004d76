/*
 * Checks how screens are loaded, swapped and destroyed. LogScreen writes its construction, Start()
 * and destruction into a shared log, and the tests compare that log after each frame. A load only
 * queues work: building and activation happen inside later frames, and the returned operation
 * reports progress and can hold the swap back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"

namespace {

// Keeps a reference to the log, which therefore has to outlive the screen, since the destructor
// writes to it too. The child "thing" gives a test a node that dies with the screen.
struct LogScreen : eng::Screen {
  LogScreen(eng::World& w, std::string n, std::vector<std::string>& l) : eng::Screen(w), name(std::move(n)), log(l) {
    log.push_back("build " + name);
    Root().CreateChild("thing");
  }
  ~LogScreen() override { log.push_back("destroy " + name); }
  void Start() override { log.push_back("start " + name); }
  std::string name;
  std::vector<std::string>& log;
};

struct ScreenTest : ::testing::Test {
  std::vector<std::string> log;  // outlives the world: screens write to it as they go
  eng::World world;
  void SetUp() override {
    // The factory copies name, because it is called long after this loop variable is gone.
    for (std::string name : {"Menu", "Game"})
      world.screens.Register(name, [this, name](eng::World& w) { return std::make_unique<LogScreen>(w, name, log); });
  }
};

TEST_F(ScreenTest, BackgroundLoadHoldsActivationUntilReleased) {
  world.screens.Load("Menu");
  world.Frame(0.01f);
  ASSERT_EQ(log, (std::vector<std::string>{"build Menu", "start Menu"}));
  log.clear();

  // A tween on the old screen must end silently with it.
  bool called = false;
  eng::Node& old = *world.screens.Current()->Root().Find("thing");
  // Lasts 5 s while the test runs for about 2, so the tween cannot finish by itself; a call could
  // only come from the screen's end.
  world.tweens.MoveLocal(old, {1, 0, 0}, 5).OnComplete([&] { called = true; });

  auto op = world.screens.LoadAsync("Game");
  EXPECT_FLOAT_EQ(op->progress, 0);
  EXPECT_TRUE(log.empty()) << "nothing is built inside the call";
  world.Frame(0.01f);
  EXPECT_EQ(log, std::vector<std::string>{"build Game"});
  // 0.9 means built but waiting. Both screens exist now, and the old one stays current however
  // many frames pass.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  world.Run(1, 0.1f);
  EXPECT_FALSE(op->isDone) << "held back";
  EXPECT_EQ(static_cast<LogScreen*>(world.screens.Current())->name, "Menu");
  EXPECT_EQ(world.screens.CurrentName(), "Menu");

  op->allowActivation = true;
  // The old screen is destroyed before the new one starts, so Start() never runs beside it. The
  // reference old is dead from here on.
  world.Frame(0.01f);
  EXPECT_EQ(log, (std::vector<std::string>{"build Game", "destroy Menu", "start Game"}));
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1);
  EXPECT_EQ(world.screens.CurrentName(), "Game");
  world.Run(1, 0.1f);
  EXPECT_FALSE(called);
}

TEST_F(ScreenTest, UnknownScreenFailsTheLoadAndKeepsTheCurrentOne) {
  world.screens.Load("Menu");
  world.Frame(0.01f);
  auto op = world.screens.Load("Nowhere");
  world.Frame(0.01f);
  // isDone says that the load has ended, not that it worked; failed tells the two apart.
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(op->failed);
  EXPECT_EQ(static_cast<LogScreen*>(world.screens.Current())->name, "Menu");
  EXPECT_EQ(world.screens.CurrentName(), "Menu");
  world.screens.Clear();
  EXPECT_EQ(world.screens.CurrentName(), "");
}

TEST_F(ScreenTest, BeforeBuildRunsOnceBetweenTheOldScreensLastFrameAndTheBuild) {
  world.screens.Load("Menu");
  world.Frame(0.01f);
  log.clear();
  auto op = world.screens.Load("Game");
  // Can be set after Load() has returned, because the build waits for the next frame.
  op->beforeBuild = [this] { log.push_back("before"); };
  eng::Subscription frames = world.OnUpdate.Subscribe([this](float, float) { log.push_back("frame"); });
  EXPECT_TRUE(log.empty()) << "not inside the call";
  world.Frame(0.01f);
  world.Frame(0.01f);
  // The swap comes before OnUpdate within a frame, so the first "frame" already belongs to the new
  // screen. The second frame adds no other entry, which shows that the hook ran once.
  EXPECT_EQ(log, (std::vector<std::string>{"before", "build Game", "destroy Menu", "start Game", "frame", "frame"}));
}

}  // namespace
