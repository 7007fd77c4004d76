/*
 * Checks delayed calls: which clock they wait on, the order in which due calls run, and what
 * becomes of calls that throw, reschedule themselves or are cancelled. Tests queue calls with
 * After() and advance the world with Run() or Frame(), which is when due calls run. The fixture
 * collects log lines so that a swallowed exception can still be seen.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/world.h"
#include "ground/logger.h"

namespace {

using eng::TimeKind;

struct SchedulerTest : ::testing::Test {
  eng::World world;
  std::vector<std::string> lines;
  void SetUp() override {
    Logger::isOn(true);
    Logger::SetSink([this](Logger::Level, std::string_view text) { lines.emplace_back(text); });
  }
  // lines is destroyed before world, so the sink is removed here, while both still exist.
  void TearDown() override {
    Logger::SetSink({});
    Logger::isOn(false);
  }
};

TEST_F(SchedulerTest, CallsComeDueOnTheirOwnClock) {
  std::vector<std::string> order;
  world.scheduler.After(0.3f, [&] { order.push_back("scaled"); });
  world.scheduler.After(0.2f, [&] { order.push_back("unscaled"); }, TimeKind::Unscaled);
  // At scale 0 the scaled clock stands still, so the 0.5 s run brings only the unscaled call due.
  // The scaled one still needs its full 0.3 s afterwards: 0.29 is too little, 0.01 more completes
  // it.
  world.clock.SetTimeScale(0);
  world.Run(0.5f, 0.1f);
  EXPECT_EQ(order, std::vector<std::string>{"unscaled"});
  world.clock.SetTimeScale(1);
  world.Run(0.29f, 0.01f);
  EXPECT_EQ(order.size(), 1u);
  world.Run(0.01f, 0.01f);
  EXPECT_EQ(order, (std::vector<std::string>{"unscaled", "scaled"}));
}

// Scaled time runs ahead of real time at a scale above 1 and falls behind below it, so
// the two clocks' times say nothing about each other: scaled calls go first, each
// clock's calls in their own order.
TEST_F(SchedulerTest, DueCallsRunScaledFirstThenUnscaledEachEarliestFirst) {
  // At scale 100 the scaled clock reads about 100 and the other 1. One list sorted by due time
  // would put an unscaled call due at 1.02 before a scaled one due at 100.01.
  for (const float scale : {100.0f, 0.01f}) {
    SCOPED_TRACE(scale);
    eng::World w;
    w.clock.SetTimeScale(scale);
    w.Run(1.0f, 0.1f);  // the clocks now stand 100 s or 0.99 s apart
    std::vector<std::string> order;
    auto add = [&](const char* name, float delay, TimeKind kind) {
      w.scheduler.After(delay, [&order, name] { order.push_back(name); }, kind);
    };
    add("unscaled late", 0.02f, TimeKind::Unscaled);
    add("scaled late", 0.02f, TimeKind::Scaled);
    add("unscaled early", 0.01f, TimeKind::Unscaled);
    add("scaled early", 0.01f, TimeKind::Scaled);
    // Back to 1 so that a single frame of 0.05 passes both delays on both clocks; at 0.01 the
    // scaled clock would move only 0.0005.
    w.clock.SetTimeScale(1);
    w.Frame(0.05f);
    EXPECT_EQ(order, (std::vector<std::string>{"scaled early", "scaled late", "unscaled early", "unscaled late"}));
  }
}

TEST_F(SchedulerTest, AThrowingCallIsLoggedAndTheOthersRun) {
  bool after = false;
  world.scheduler.After(0.1f, [] { throw std::runtime_error("boom"); });
  world.scheduler.After(0.1f, [&] { after = true; });
  world.Run(0.2f, 0.05f);
  EXPECT_TRUE(after);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("boom"), std::string::npos);
}

TEST_F(SchedulerTest, ZeroDelayFromACallWaitsForTheNextFrame) {
  int depth = 0;
  std::function<void()> again = [&] {
    ++depth;
    // Queued while due calls are being run. If it ran in that same pass, Frame() would never
    // return.
    world.scheduler.After(0, again);
  };
  world.scheduler.After(0, again);
  world.Frame(0.01f);
  EXPECT_EQ(depth, 1);
  world.Frame(0.01f);
  EXPECT_EQ(depth, 2);
}

TEST_F(SchedulerTest, CancelledAndOrphanedCallsNeverRun) {
  int calls = 0;
  auto owner = std::make_unique<eng::Lifetime>();
  const auto id = world.scheduler.After(0.1f, [&] { ++calls; });
  world.scheduler.After(0.1f, [&] { ++calls; }, TimeKind::Scaled, owner->Token());
  // A due call cancelling another due call of the same frame.
  eng::Scheduler::Id later = 0;
  // Takes later by reference, because the id exists only after the next line. Both calls fall due
  // in the same frame, and this one, queued first, has to run first.
  world.scheduler.After(0.05f, [&] { world.scheduler.Cancel(later); });
  later = world.scheduler.After(0.05f, [&] { ++calls; });
  world.scheduler.Cancel(id);
  owner.reset();
  world.Run(0.3f, 0.1f);
  EXPECT_EQ(calls, 0);
}

}  // namespace
