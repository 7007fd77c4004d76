/*
 * Drives tweens through a world in small fixed time steps and checks what shows from outside: node
 * values, callbacks, kill counts and the number of live tweens. A typical test registers tweens on
 * nodes of a small local tree, runs the clock to a chosen moment, then compares. The easing curves
 * are also checked directly, without a world. Callbacks write into the test's locals by reference,
 * so those locals have to outlive the last frame that is run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <cmath>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/widget.h"
#include "engine/world.h"

namespace {

using eng::Ease;
using eng::Node;

struct TweenTest : ::testing::Test {
  eng::World world;
  Node root{"root"};
  // A reference into `root`, so `root` has to be declared, and thereby built, before it.
  Node& node = root.CreateChild("n");
  // Frames of 10 ms until `seconds` have passed.
  void Run(float seconds) { world.Run(seconds, 0.01f); }
};

// The bounce curve first touches its target after about 36% of the time, here near 0.16 s, so the
// position alone would not prove the end. The flag is therefore read one 10 ms frame before 0.45 s
// and again after that frame.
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
  // Delay and duration add up to 0.75 s, reached as 0.1 + 0.64 + 0.01, so completion has to fall
  // in the last frame.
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
  // The return value is the number of tweens ended; "other" works on the same node but has a
  // different id and is not counted.
  EXPECT_EQ(world.tweens.Kill("b_fill"), 1);
  // A third of the time has passed, which the default OutQuad ease turns into 1 - (2/3)^2, about
  // 0.56. A move that went on would reach 1 during the next run and differ from this value.
  const float x = node.localPosition.x;
  Run(0.5f);
  EXPECT_EQ(done, 1) << "only the other tween completes";
  EXPECT_FLOAT_EQ(node.localPosition.x, x);

  // A move still waiting out its delay is cancelled as well.
  bool started = false;
  // The id is free for reuse after the kill. This move would start at 0.2 s and is killed at 0.1
  // s, so neither its start callback nor its position write may happen.
  world.tweens.MoveLocal(node, {5, 0, 0}, 0.3f).SetDelay(0.2f).SetId("b_fill").OnStart([&] { started = true; });
  Run(0.1f);
  world.tweens.Kill("b_fill");
  Run(0.5f);
  EXPECT_FALSE(started);
  EXPECT_FLOAT_EQ(node.localPosition.x, x);
}

TEST_F(TweenTest, DestroyedTargetNeverCallsBack) {
  Node& doomed = root.CreateChild("doomed");
  bool called = false;
  world.tweens.MoveLocal(doomed, {1, 1, 1}, 0.2f).OnComplete([&] { called = true; });
  auto& seq = world.tweens.NewSequence();
  // The appended callback has no node of its own; it must stay silent because the sequence item
  // before it has lost its target.
  seq.Append(world.tweens.Scale(doomed, 0.0f, 0.1f)).AppendCallback([&] { called = true; });
  // Bound to an owner as well as its node: either going ends it.
  auto owner = std::make_unique<eng::Lifetime>();
  // `node` survives this test, so the loss of the owner is the only thing that can end this move.
  world.tweens.MoveLocal(node, {1, 1, 1}, 0.2f).SetTarget(owner->Token()).OnComplete([&] { called = true; });
  // Stops before the earliest end, the 0.1 s scale, so every tween is still running when its
  // target or owner goes.
  Run(0.05f);
  doomed.Destroy();
  owner.reset();
  Run(0.5f);
  EXPECT_FALSE(called);
  // Ended tweens and the sequence are also removed, not merely silenced.
  EXPECT_EQ(world.tweens.Count(), 0u);
}

TEST_F(TweenTest, SequenceRunsItemsInOrderAndLoops) {
  std::vector<std::string> log;
  auto& seq = world.tweens.NewSequence();
  // Join starts the scale together with the move. One pass is therefore scale done at 0.1 s, move
  // done at 0.2 s, then the interval, and the callback at 0.3 s.
  seq.Append(world.tweens.MoveLocal(node, {1, 0, 0}, 0.2f).OnComplete([&] { log.push_back("move"); }))
      .Join(world.tweens.Scale(node, 2.0f, 0.1f).OnComplete([&] { log.push_back("scale"); }))
      .AppendInterval(0.1f)
      .AppendCallback([&] { log.push_back("cb"); });
  // Item callbacks run again on each pass, while the sequence's own completion runs once, after
  // the second pass at 0.6 s.
  seq.SetLoops(2).OnComplete([&] { log.push_back("done"); });
  // One frame past the first pass, so its callback has run but nothing in the second pass has
  // ended yet.
  Run(0.31f);
  EXPECT_EQ(log, (std::vector<std::string>{"scale", "move", "cb"}));
  Run(0.3f);
  EXPECT_EQ(log, (std::vector<std::string>{"scale", "move", "cb", "scale", "move", "cb", "done"}));
}

TEST_F(TweenTest, EndlessLoopRestartsFromItsStart) {
  node.drawable = eng::LineStrip{};
  auto& seq = world.tweens.NewSequence();
  // The second item takes no time and puts the offset back to 0, so the next pass again travels
  // from 0 to -3.
  seq.Append(world.tweens.TextureOffset(node, {-3, 0}, 1).SetEase(Ease::Linear))
      .Append(world.tweens.TextureOffset(node, {0, 0}, 0).SetEase(Ease::Linear));
  seq.SetLoops(-1).SetId("b_line");
  // Two full passes and half of a third: with linear easing the offset is -3 * 0.5 = -1.5.
  Run(2.5f);
  EXPECT_NEAR(node.As<eng::LineStrip>()->textureOffset.x, -1.5f, 1e-3f);
  EXPECT_TRUE(world.tweens.IsTweening("b_line"));
  // An endless sequence has no last pass, yet a kill that asks for completion must still end it.
  world.tweens.Kill("b_line", true);
  EXPECT_FALSE(world.tweens.IsTweening("b_line"));
}

TEST_F(TweenTest, TimeScaleZeroFreezesOnlyScaledTweens) {
  Node& other = root.CreateChild("other");
  bool scaledDone = false, unscaledDone = false;
  world.tweens.MoveLocal(node, {1, 0, 0}, 0.3f).OnComplete([&] { scaledDone = true; });
  auto& seq = world.tweens.NewSequence();
  seq.Append(world.tweens.MoveLocal(other, {1, 0, 0}, 0.2f)).AppendInterval(0.1f);
  // Set on the sequence, this also covers the move inside it, which gets no setting of its own.
  seq.SetUnscaled().OnComplete([&] { unscaledDone = true; });
  world.clock.SetTimeScale(0);
  Run(1);
  EXPECT_FALSE(scaledDone);
  EXPECT_FLOAT_EQ(node.localPosition.x, 0);
  EXPECT_TRUE(unscaledDone);
  EXPECT_FLOAT_EQ(other.localPosition.x, 1);
  world.clock.SetTimeScale(1);
  // The frozen move gained no time during the paused second, so it still needs its full 0.3 s.
  Run(0.3f);
  EXPECT_TRUE(scaledDone);
}

TEST_F(TweenTest, StartCallbackComesAfterTheDelayAndReadsStartValuesThen) {
  bool started = false;
  world.tweens.MoveLocal(node, {2, 0, 0}, 0.2f).SetDelay(0.1f).SetEase(Ease::Linear).OnStart([&] {
    started = true;
  });
  Run(0.05f);
  node.localPosition.x = 1;  // moved while the tween waits
  EXPECT_FALSE(started);
  // In total 0.2 s: 0.1 of delay and half of the move. From 1 to 2 that gives 1.5; start values
  // read at creation would have given 1.
  Run(0.15f);
  EXPECT_TRUE(started);
  EXPECT_NEAR(node.localPosition.x, 1.5f, 1e-4f) << "halfway from where it was at start";
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
  bool done = false;
  world.tweens.MoveLocal(node, {0, 0, 5}, 1).SetId("fb_prepare1").OnComplete([&] { done = true; });
  Run(0.1f);
  // No frame follows, so the end value and the callback have to come from within this call.
  world.tweens.Kill("fb_prepare1", true);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(node.localPosition.z, 5);
}

TEST_F(TweenTest, CallbackMayKillOtherTweensAndStartNewOnes) {
  int second = 0;
  // The callback removes one tween and adds another while the tweens are being updated, which must
  // not disturb that update.
  world.tweens.Scale(node, 0.5f, 0.1f).OnComplete([&] {
    world.tweens.Kill("victim");
    world.tweens.MoveLocal(node, {1, 0, 0}, 0.1f).OnComplete([&] { ++second; });
  });
  // Had the kill failed, this move would end within the run and leave -100 or so instead of 1.
  world.tweens.MoveLocal(node, {0, 9, 0}, 0.5f).SetId("victim").OnComplete([&] { second = -100; });
  Run(0.5f);
  EXPECT_EQ(second, 1);
}

TEST_F(TweenTest, PunchComesBackToItsStart) {
  node.localPosition = {1, 1, 1};
  float maxZ = 0;
  world.tweens.PunchPosition(node, {0.04f, 0.04f, 0.15f}, 0.1f, 5, 0.5f).OnUpdate([&] {
    maxZ = std::max(maxZ, node.localPosition.z - 1);
  });
  Run(0.1f);
  // Compared exactly: the end has to restore the start position itself, not leave a small rest of
  // the punch.
  EXPECT_EQ(node.localPosition, glm::vec3(1, 1, 1));
  EXPECT_GT(maxZ, 0.05f);
  EXPECT_LE(maxZ, 0.15f);
}

TEST_F(TweenTest, BezierPathTravelsByArcLength) {
  const glm::vec3 from{0, 0, 0}, k{2.5f, 1, 0}, to{5, 0, 0};
  std::vector<glm::vec3> samples;
  world.tweens.Path(node, {from, k, k, to}, 0.5f).SetEase(Ease::Linear).SetUnscaled().OnUpdate([&] {
    samples.push_back(node.WorldPosition());
  });
  world.clock.SetTimeScale(0);
  // Ten frames of 50 ms, run on the world directly because the fixture's helper uses 10 ms.
  world.Run(0.5f, 0.05f);
  // Stops the test on a mismatch, since `samples.back()` below needs at least one element.
  ASSERT_EQ(samples.size(), 10u);
  EXPECT_NEAR(glm::distance(samples.back(), to), 0, 1e-4f);
  // Even speed: every frame covers about the same distance (by parameter alone the
  // speed of this curve varies twofold; the chord table leaves a few per cent).
  std::vector<float> steps;
  // The first sample is taken after the first step, so starting from `from` gives ten distances
  // for ten samples.
  glm::vec3 prev = from;
  for (const auto& p : samples) {
    steps.push_back(glm::distance(prev, p));
    prev = p;
  }
  const auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
  EXPECT_LT(*hi - *lo, 0.1f * *hi);
}

TEST(Ease, CurvesStartAtZeroAndEndAtOne) {
  // Walks the enum by number, so it relies on gapless values from 0 with InOutBounce last; a curve
  // added after that would be skipped.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    const auto ease = static_cast<Ease>(e);
    EXPECT_FLOAT_EQ(eng::Evaluate(ease, 0), 0) << e;
    EXPECT_NEAR(eng::Evaluate(ease, 1), 1, 1e-6f) << e;
  }
  EXPECT_NEAR(eng::Evaluate(Ease::OutSine, 0.5f), std::sin(3.14159265f / 4), 1e-6f);
  // 1 - (1 - 0.5)^3 = 0.875.
  EXPECT_NEAR(eng::Evaluate(Ease::OutCubic, 0.5f), 0.875f, 1e-6f);
  // Halfway lies in the second arc of the bounce: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625.
  EXPECT_NEAR(eng::Evaluate(Ease::OutBounce, 0.5f), 0.765625f, 1e-6f);
  EXPECT_EQ(eng::kDefaultEase, Ease::OutQuad);
}

}  // namespace

namespace {

TEST(TweenKill, ByIdAndOwnerStopsOnlyThatOwnersTweens) {
  eng::World world;
  eng::Node root{"root"};
  eng::Node& a = root.CreateChild("a");
  eng::Node& b = root.CreateChild("b");
  int ends = 0;
  world.tweens.MoveLocal(a, {1, 0, 0}, 0.3f).SetId("shared").OnComplete([&] { ++ends; });
  world.tweens.MoveLocal(b, {1, 0, 0}, 0.3f).SetId("shared").OnComplete([&] { ++ends; });
  world.tweens.Scale(a, 2.0f, 0.3f).SetId("other").OnComplete([&] { ++ends; });
  // Both moves carry the id, but only the one on `a` also matches the owner.
  EXPECT_EQ(world.tweens.Kill("shared", a.Token()), 1);
  world.Run(0.5f);
  EXPECT_EQ(ends, 2) << "b's move and a's other tween still end";
  EXPECT_EQ(world.tweens.Kill("shared", eng::LifeToken{}), 0) << "an empty owner matches nothing";
}

TEST(TweenKill, KillTargetStopsEveryTweenOfANodeWithOrWithoutCompleting) {
  eng::World world;
  eng::Node root{"root"};
  eng::Node& a = root.CreateChild("a");
  eng::Node& b = root.CreateChild("b");
  int ends = 0;
  world.tweens.MoveLocal(a, {1, 0, 0}, 0.3f).OnComplete([&] { ++ends; });
  auto& seq = world.tweens.NewSequence();
  seq.Append(world.tweens.Scale(a, 2.0f, 0.3f)).OnComplete([&] { ++ends; });
  world.tweens.MoveLocal(b, {1, 0, 0}, 0.3f).OnComplete([&] { ++ends; });
  // The plain move is one and the sequence, found through its item's node, is the other.
  // Completing them sets the end values and runs both callbacks before the call returns.
  EXPECT_EQ(world.tweens.KillTarget(a.Token(), true), 2);
  EXPECT_EQ(ends, 2) << "completed first";
  EXPECT_FLOAT_EQ(a.localPosition.x, 1);
  EXPECT_FLOAT_EQ(a.localScale.x, 2);
  EXPECT_EQ(world.tweens.KillTarget(b.Token()), 1);
  // Runs past every duration to show that completed tweens do not call back twice and that the
  // move on `b` was dropped silently.
  world.Run(0.5f);
  EXPECT_EQ(ends, 2);
}

// A value tween's setter usually captures a widget; bound to it, the tween ends
// silently once the widget is gone.
TEST(TweenKill, AValueTweenDiesWithItsOwner) {
  eng::World world;
  auto owner = std::make_unique<eng::Widget>("w");
  // The lambdas hold this plain pointer, which dangles after the reset; only the token passed to
  // Float keeps them from being called then.
  eng::Widget* w = owner.get();
  int ends = 0;
  world.tweens.Float(owner->Token(), [w] { return w->alpha; }, [w](float a) { w->alpha = a; }, 0.0f, 0.3f)
      .OnComplete([&] { ++ends; });
  world.Run(0.1f);
  owner.reset();
  world.Run(0.5f);  // under ASan a setter reaching the widget would be a use after free
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(world.tweens.Count(), 0u);
}

}  // namespace
