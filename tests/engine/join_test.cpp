#include <gtest/gtest.h>

#include <memory>

#include "engine/join.h"
#include "engine/node.h"
#include "engine/world.h"

namespace {

struct JoinTest : ::testing::Test {
  eng::World world;
  eng::Node root{"root"};
  int fired = 0;
  std::shared_ptr<eng::Join> join = eng::Join::Make(world.scheduler, [this] { ++fired; });
};

TEST_F(JoinTest, ContinuesOnceWhenTheLastPartEndsInEitherOrder) {
  auto a = join->Add();
  auto b = join->Add();
  join->Seal();
  b();
  EXPECT_EQ(fired, 0);
  a();
  EXPECT_EQ(fired, 1);
  a();
  b();
  EXPECT_EQ(fired, 1) << "a part ends once";
}

TEST_F(JoinTest, NothingStartedContinuesAtSealAndPartsEndingEarlyWaitForIt) {
  join->Seal();
  EXPECT_EQ(fired, 1);
  int second = 0;
  auto early = eng::Join::Make(world.scheduler, [&] { ++second; });
  early->Add()();  // a part that ends inside its own start
  EXPECT_EQ(second, 0) << "not before Seal";
  early->Seal();
  EXPECT_EQ(second, 1);
}

// A killed animation drops its completion uncalled: the join goes on next frame, it
// does not hang.
TEST_F(JoinTest, AKilledTweenEndsItsPartOnTheNextFrame) {
  eng::Node& n = root.CreateChild("n");
  world.tweens.MoveLocal(n, {1, 0, 0}, 0.5f).SetId("m").OnComplete(join->Add());
  world.tweens.MoveLocal(n, {2, 0, 0}, 0.1f).OnComplete(join->Add());
  join->Seal();
  world.Run(0.2f);
  EXPECT_EQ(fired, 0);
  world.tweens.Kill("m");
  world.Frame(1.0f / 60);
  world.Frame(1.0f / 60);
  EXPECT_EQ(fired, 1);
  world.Run(1.0f);
  EXPECT_EQ(fired, 1);
}

// A cancelled delayed call drops its part while the scheduler is removing it; the
// continuation it schedules must survive that removal.
TEST_F(JoinTest, ACancelledDelayedCallEndsItsPartOnTheNextFrame) {
  for (const bool all : {false, true}) {
    SCOPED_TRACE(all ? "CancelAll" : "Cancel");
    int done = 0;
    auto j = eng::Join::Make(world.scheduler, [&] { ++done; });
    const auto id = world.scheduler.After(1.0f, j->Add());
    j->Seal();
    if (all)
      world.scheduler.CancelAll();
    else
      world.scheduler.Cancel(id);
    world.Frame(0.01f);
    EXPECT_EQ(done, 1);
  }
}

// A part kept by something that outlives the world (a process-wide service holding an
// advert callback) is dropped after the scheduler is gone: nothing reaches it (ASan).
TEST(JoinLifetime, APartDroppedAfterTheWorldIsGoneTouchesNothing) {
  eng::Callback part;
  int done = 0;
  {
    eng::World world;
    auto join = eng::Join::Make(world.scheduler, [&] { ++done; });
    part = join->Add();
    join->Seal();
  }
  part = nullptr;
  EXPECT_EQ(done, 0);
}

TEST_F(JoinTest, AGoneOwnerIsNeverCalled) {
  int late = 0;
  std::shared_ptr<eng::Join> owned;
  {
    eng::Lifetime owner;
    owned = eng::Join::Make(world.scheduler, [&] { ++late; }, owner.Token());
    auto part = owned->Add();
    owned->Seal();
    world.scheduler.After(0.1f, part);
  }
  world.Run(0.5f);
  EXPECT_EQ(late, 0);
  EXPECT_TRUE(owned->Fired()) << "released, not left waiting";
}

}  // namespace
