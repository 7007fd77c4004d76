#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/world.h"
#include "engine/waiting_for.h"

namespace {

struct WaitingForTest : ::testing::Test {
  eng::World world;
  void SetUp() override { Utils::UseScheduler(&world.scheduler); }
  void TearDown() override { Utils::UseScheduler(nullptr); }
};

TEST_F(WaitingForTest, ZeroCallsBackInsideTheCall) {
  bool called = false;
  Utils::WaitingFor(0, [&] { called = true; });
  EXPECT_TRUE(called);
}

TEST_F(WaitingForTest, PositiveWaitsCallBackFromTheLoopOnRealTime) {
  int called = 0;
  Utils::WaitingFor(200, [&] { ++called; });
  Utils::WaitingFor(1, [&] { ++called; });
  EXPECT_EQ(called, 0);
  world.clock.SetTimeScale(0);  // adverts run while the game is paused
  world.Run(0.19f, 0.01f);
  EXPECT_EQ(called, 1);
  world.Run(0.01f, 0.01f);
  EXPECT_EQ(called, 2);
}

TEST_F(WaitingForTest, AThrowingCallbackEndsQuietly) {
  EXPECT_NO_THROW(Utils::WaitingFor(0, [] { throw std::runtime_error("x"); }));
  bool after = false;
  Utils::WaitingFor(10, [] { throw std::runtime_error("y"); });
  Utils::WaitingFor(10, [&] { after = true; });
  EXPECT_NO_THROW(world.Run(0.05f, 0.01f));
  EXPECT_TRUE(after);
  Utils::WaitingFor(10, nullptr);  // no callback: nothing to do
}

// Asked from a button press (before the frame's scheduler step) or from a delayed call
// (inside it), the callback still comes on the next frame, not in this one.
TEST_F(WaitingForTest, ALaterFrameIsNeverThisOne) {
  int frames = 0, heardAt = -1;
  Utils::OnLaterFrame([&] { heardAt = frames; });
  EXPECT_EQ(heardAt, -1);
  world.Frame(0.01f);
  ++frames;
  EXPECT_EQ(heardAt, -1);
  world.Frame(0.01f);
  EXPECT_EQ(heardAt, 1);

  heardAt = -1;
  frames = 0;
  world.scheduler.After(0, [&] { Utils::OnLaterFrame([&] { heardAt = frames; }); }, eng::TimeKind::Unscaled);
  world.Frame(0.01f);  // the asking call runs here
  ++frames;
  world.Frame(0.01f);
  ++frames;
  EXPECT_EQ(heardAt, -1);
  world.Frame(0.01f);
  EXPECT_EQ(heardAt, 2);
}

}  // namespace
