#include <gtest/gtest.h>

#include "engine/node.h"
#include "engine/world.h"

namespace {

using eng::Ease;
using eng::Node;

struct TweenTest : ::testing::Test {
  eng::World world;
  Node root{"root"};
  Node& node = root.CreateChild("n");
  // Frames of 10 ms until `seconds` have passed.
  void Run(float seconds) { world.Run(seconds, 0.01f); }
};

TEST_F(TweenTest, OutBounceMoveEndsAtItsDuration) {
  bool done = false;
  world.tweens.MoveLocal(node, {0, 1, 0}, 0.45f).SetEase(Ease::OutBounce).SetId("b_fall").OnComplete([&] {
    done = true;
  });
  Run(0.44f);
  EXPECT_FALSE(done);
  Run(0.01f);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(node.localPosition.y, 1);
}

TEST_F(TweenTest, DelayedMoveEndsAfterDelayPlusDuration) {
  bool done = false;
  node.localPosition = {0, -1, 0};
  world.tweens.MoveLocal(node, {0, 2, 0}, 0.65f).SetDelay(0.1f).OnComplete([&] { done = true; });
  Run(0.1f);
  EXPECT_FLOAT_EQ(node.localPosition.y, -1) << "nothing moves during the delay";
  Run(0.64f);
  EXPECT_FALSE(done);
  Run(0.01f);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(node.localPosition.y, 2);
}

TEST_F(TweenTest, KillByIdStopsWithoutCompleting) {
  int done = 0;
  world.tweens.MoveLocal(node, {1, 0, 0}, 0.3f).SetId("b_fill").OnComplete([&] { ++done; });
  world.tweens.Scale(node, 2.0f, 0.3f).SetId("other").OnComplete([&] { ++done; });
  Run(0.1f);
  EXPECT_EQ(world.tweens.Kill("b_fill"), 1);
  const float x = node.localPosition.x;
  Run(0.5f);
  EXPECT_EQ(done, 1) << "only the other tween completes";
  EXPECT_FLOAT_EQ(node.localPosition.x, x);
}

TEST_F(TweenTest, DestroyedTargetNeverCallsBack) {
  Node& doomed = root.CreateChild("doomed");
  bool called = false;
  world.tweens.MoveLocal(doomed, {1, 1, 1}, 0.2f).OnComplete([&] { called = true; });
  auto& seq = world.tweens.NewSequence();
  seq.Append(world.tweens.Scale(doomed, 0.0f, 0.1f)).AppendCallback([&] { called = true; });
  Run(0.05f);
  doomed.Destroy();
  Run(0.5f);
  EXPECT_FALSE(called);
  EXPECT_EQ(world.tweens.Count(), 0u);
}

}  // namespace
