#include "wall/block.h"

#include <gtest/gtest.h>

#include <memory>

#include "scene/scene.h"

namespace {

class BlockTest : public ::testing::Test {
 protected:
  // Must stay ahead of the block, which is built from its root and tweens and has to be destroyed
  // before them.
  Scene scene;
  Block block{scene.root, scene.tweens};
  int ends = 0;
  eng::Callback counted() {
    return [this] { ++ends; };
  }
  const eng::Cube& cube() const { return *block.node().As<eng::Cube>(); }
  float scale() const { return block.node().localScale.x; }
};

TEST_F(BlockTest, InitWithShowsKindLabelAndColourOfTheType) {
  struct Case {
    int type;
    const char* kind;
    const char* label;
    eng::Color color;
  };
  const Case cases[] = {
      {0, "", "2", {236 / 255.f, 27 / 255.f, 48 / 255.f, 1}},
      {11, "", "4096", {229 / 255.f, 22 / 255.f, 104 / 255.f, 1}},
      {19, "", "1m", {15 / 255.f, 171 / 255.f, 131 / 255.f, 1}},
      {10001, "coin", "c", {0.87f, 0.11f, 0.11f, 1}},
      {10002, "question", "?", {0.36f, 0.24f, 0.66f, 1}},
      {10003, "brick", "b", {0.66f, 0.33f, 0.22f, 1}},  // brick-coloured top, not a black hole
      {10101, "bomb", "TNT", {0.87f, 0.11f, 0.11f, 1}},
      {10102, "horizontal", "-", {0, 0, 0, 1}},
      {10103, "vertical", "I", {0, 0, 0, 1}},
      {10104, "", "X", {0, 0, 0, 1}},  // the clear block has no sub-object of its own
      {10105, "real_brick", "B", {0, 0, 0, 1}},
      {10106, "double", "D", {0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    block.InitWith(c.type);
    EXPECT_EQ(block.idx(), c.type);
    EXPECT_EQ(cube().picture, c.kind);
    EXPECT_EQ(cube().label, c.label);
    EXPECT_EQ(cube().color, c.color);
    EXPECT_EQ(cube().labelColor, eng::Color(1, 1, 1, 1));
  }
  EXPECT_EQ(Block::GetBlockName(10101), "TNT");
  EXPECT_EQ(Block::GetBlockColor(-1), nullptr);
  EXPECT_EQ(Block::GetBlockName(20), "");
}

TEST_F(BlockTest, OutlinedLabelMaterialIsChosenAndRestored) {
  block.InitWith(11);
  EXPECT_FALSE(cube().labelOutline);
  block.InitWith(12);  // "8k" and up carry the outlined material
  EXPECT_TRUE(cube().labelOutline);
  EXPECT_EQ(cube().label, "8k");
  // Going back to a low number on the same block shows that the outline is taken off again, not
  // only put on.
  block.InitWith(3);
  EXPECT_FALSE(cube().labelOutline);
}

TEST_F(BlockTest, UnknownTypeKeepsTheOldLook) {
  block.InitWith(4);
  block.InitWith(20);
  // The index changes even though there is no look for it, so the label still reads 32 from type
  // 4.
  EXPECT_EQ(block.idx(), 20);
  EXPECT_EQ(cube().label, "32");
}

TEST_F(BlockTest, StartsAtRestingScaleAndRotation) {
  EXPECT_EQ(block.node().localScale, Block::originScale);
  EXPECT_EQ(block.node().LocalEuler(), Block::originRotation);
}

TEST_F(BlockTest, ElimateAndClearEndHiddenAtRestingScale) {
  struct Case {
    void (Block::*run)(eng::Callback);
    float duration;
    float peakScale;  // just before the end
  };
  // Elimate has shrunk to almost nothing just before its end, while Clear has grown to about 0.65.
  // Both then hide the block and put the scale back to 0.45, so it can be shown again at its
  // normal size.
  const Case cases[] = {{&Block::Elimate, 0.35f, 0.0f}, {&Block::Clear, 0.3f, 0.65f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duration);
    ends = 0;
    // The previous case ended with the block hidden.
    block.node().SetActive(true);
    (block.*c.run)(counted());
    // Checking 0.02 s before the end and 0.01 s after it avoids depending on a sum of floats
    // landing exactly on the duration.
    scene.Advance(c.duration - 0.02);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(block.node().ActiveSelf());
    EXPECT_NEAR(scale(), c.peakScale, 0.03);
    scene.Advance(0.03);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(block.node().ActiveSelf());
    EXPECT_FLOAT_EQ(scale(), 0.45f);
  }
}

TEST_F(BlockTest, FallTakesTheSameTimeForAnyStep) {
  for (const int step : {1, 8}) {
    SCOPED_TRACE(step);
    ends = 0;
    // Rows are 0.465 apart, so the block starts at 0.69 for one step and at 3.945 for eight. Both
    // falls must end between 0.44 s and 0.46 s, which means a longer fall is a faster one.
    block.node().localPosition = {0, 0.225f + 0.465f * static_cast<float>(step), 0};
    const glm::vec3 target{0, 0.225f, 0};
    block.Fall(step, target, counted());
    scene.Advance(0.44);
    EXPECT_EQ(ends, 0);
    scene.Advance(0.02);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(block.node().localPosition, target);
  }
}

TEST_F(BlockTest, MovesReachTheirTargetAndOnlyReboundAndMergeKickHide) {
  struct Case {
    const char* name;
    std::function<void(Block&, glm::vec3, eng::Callback)> run;
    float duration;
    bool hides;
  };
  const Case cases[] = {
      {"Rebound", [](Block& b, glm::vec3 t, eng::Callback cb) { b.Rebound(t, cb); }, 0.3f, true},
      {"MergeKick", [](Block& b, glm::vec3 t, eng::Callback cb) { b.MergeKick(true, t, cb); }, 0.35f, true},
      {"MoveTo", [](Block& b, glm::vec3 t, eng::Callback cb) { b.MoveTo(t, cb); }, 0.4f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ends = 0;
    // Rebound and MergeKick leave the block hidden, which would spoil the check on the next case.
    block.node().SetActive(true);
    block.node().localPosition = {0, 0, 0};
    const glm::vec3 target{1, 2, -3};
    c.run(block, target, counted());
    scene.Advance(c.duration - 0.02);
    EXPECT_EQ(ends, 0);
    scene.Advance(0.03);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(block.node().localPosition, target);
    EXPECT_EQ(block.node().ActiveSelf(), !c.hides);
  }
}

TEST_F(BlockTest, FillWaitsItsDelayAndKillingItCancelsAPendingRise) {
  block.node().localPosition = {0, -0.24f, 0};
  // The end falls between 0.74 s and 0.76 s: the delay of 0.1 s and then a rise of about 0.65 s.
  block.Fill(0.1f, {0, 0.225f, 0}, counted());
  scene.Advance(0.74);
  EXPECT_EQ(ends, 0);
  scene.Advance(0.02);
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(block.node().localPosition.y, 0.225f);

  block.Fill(0.5f, {0, 0.69f, 0}, counted());
  scene.Advance(0.2);
  // At 0.2 s the second fill is still inside its 0.5 s delay. Killing the tag has to drop the rise
  // that has not begun, so the block stays at 0.225 and its callback never runs.
  scene.tweens.Kill(Block::tag_fill);
  scene.Advance(1.0);
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(block.node().localPosition.y, 0.225f);
}

// The new value shows once the arriving blocks are mostly in (60 % of the pause), with a
// swell; the merge ends at rest after the whole pause.
TEST_F(BlockTest, CenterChangeTakesTheTypeAtOnceAndShowsItWithASwellBeforeThePauseEnds) {
  block.InitWith(2);
  block.CenterChange(3, counted());
  EXPECT_EQ(block.idx(), 3);
  scene.Advance(0.23);
  EXPECT_EQ(cube().label, "8");
  scene.Advance(0.05);
  EXPECT_EQ(cube().label, "16");
  EXPECT_GT(scale(), Block::originScale.x * 1.05f);
  scene.Advance(0.11);
  EXPECT_EQ(ends, 0);
  scene.Advance(0.02);
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(scale(), Block::originScale.x);
}

// A block arriving in another's cell sinks behind it and shrinks, the farther it comes
// from the deeper, so two arrivals never share a depth; it ends at rest on the target.
TEST_F(BlockTest, ArrivalsSinkBehindTheirTargetByTheirTravel) {
  const glm::vec3 target{0, 0, 0};
  Block far(scene.root, scene.tweens);
  block.node().localPosition = {Def::CELL_SIZE, 0, 0};
  far.node().localPosition = {2 * Def::CELL_SIZE, 0, 0};
  block.MoveTo(target, counted());
  far.MoveTo(target, counted());
  for (int i = 0; i < 20; ++i) {
    scene.Advance(0.019);
    const glm::vec3 a = block.node().localPosition, b = far.node().localPosition;
    if (a == target) break;
    EXPECT_GT(a.z, target.z);
    EXPECT_GT(b.z, a.z) << "the farther one passes behind the nearer";
    EXPECT_LT(block.node().localScale.x, Block::originScale.x + 1e-6f);
  }
  scene.Advance(0.05);
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(block.node().localPosition, target);
  EXPECT_EQ(block.node().localScale, Block::originScale);
}

TEST_F(BlockTest, DoubleSwellsShowsTheNewLabelAtItsPeakAndEndsAtRest) {
  block.InitWith(10001);  // the sub-object shown stays as it was
  block.Double(5, counted());
  EXPECT_EQ(block.idx(), 5);
  // The swell peaks at about 0.3 s with scale 0.54, which is 1.2 times the resting 0.45, and the
  // label changes there. The way back takes as long again, so the callback comes at about 0.6 s.
  scene.Advance(0.29);
  EXPECT_EQ(cube().label, "c");
  EXPECT_GT(scale(), 0.52f);
  scene.Advance(0.02);
  EXPECT_EQ(cube().label, "64");
  EXPECT_NEAR(scale(), 0.54f, 0.005f);
  scene.Advance(0.28);
  EXPECT_EQ(ends, 0);
  scene.Advance(0.02);
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(scale(), 0.45f);
  // InitWith(5) would have cleared the picture; Double changes the number and leaves the picture
  // alone.
  EXPECT_EQ(cube().picture, "coin");
  EXPECT_TRUE(block.node().ActiveSelf());
}

TEST(BlockLifetime, DestroyedMidAnimationCallsNothingBack) {
  Scene scene;
  int ends = 0;
  auto block = std::make_unique<Block>(scene.root, scene.tweens);
  block->Elimate([&] { ++ends; });
  block->Fill(0.0f, {1, 1, 0}, [&] { ++ends; });
  scene.Advance(0.1);
  // Both animations are still running here. Destroying the block must take its node out of the
  // scene and drop both callbacks, and the full second that follows is longer than either had
  // left.
  block.reset();
  EXPECT_TRUE(scene.root.Children().empty());
  scene.Advance(1.0);
  EXPECT_EQ(ends, 0);
}

}  // namespace

namespace {

// One block going (a test, a later change) must not stop its peers' animations, which
// share the tween ids: a join waiting on a peer's Fall would wait for ever.
TEST(BlockLifetime, ABlockGoingOnItsOwnLeavesItsPeersAnimating) {
  Scene scene;
  int ends = 0;
  Block peer(scene.root, scene.tweens);
  auto gone = std::make_unique<Block>(scene.root, scene.tweens);
  peer.Fall(2, {0, 0.225f, 0}, [&] { ++ends; });
  gone->Fall(2, {1, 0.225f, 0}, [&] { ++ends; });
  scene.Advance(0.1);
  // Both falls are under way with the same tag, so cancelling by tag alone would stop the peer
  // too. Of the two callbacks only the peer's may arrive, which is why ends is 1 once 0.6 s have
  // passed.
  gone.reset();
  scene.Advance(0.5);
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(peer.node().localPosition.y, 0.225f);
}

}  // namespace
