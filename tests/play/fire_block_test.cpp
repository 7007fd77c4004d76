#include "play/fire_block.h"

#include <gtest/gtest.h>

#include <memory>

#include "play/aiming_target.h"
#include "play/ballistics.h"
#include "play_scene.h"

namespace {

struct FireBlockTest : ::testing::Test {
  PlayScene scene;
  eng::Node& aimNode = scene.root().CreateChild("AimingTarget");
  AimingTarget target{scene.world, aimNode};
  FireBlock block{scene.world, scene.root()};
  int reached = 0;
  eng::Subscription reach = block.OnReach.Subscribe([this](FireBlock& b) {
    EXPECT_EQ(&b, &block);
    ++reached;
  });
  int ends = 0;
  eng::Callback counted() {
    return [this] { ++ends; };
  }

  void SetUp() override {
    aimNode.localPosition = {0, 1, 5};
    block.InitWith(3);
  }
  void launchAtTheTarget() {
    block.node().localPosition = {0, 0, 0};
    block.Fire(ballistics::Calculate({0, 0, 0}, target.AimingPos(), game_layout::kGravity).initialVelocity);
  }
};

TEST_F(FireBlockTest, ReportsOneArrivalPerFlightAndNoneWhenNotFlying) {
  EXPECT_EQ(block.Type(), 3);
  EXPECT_EQ(block.View().node().localScale, Block::originScale) << "the view is a full-size child";
  launchAtTheTarget();
  EXPECT_TRUE(block.InFlight());
  scene.Advance(1.0, 0.02f);
  EXPECT_EQ(reached, 1);
  EXPECT_FALSE(block.InFlight());

  // Resting inside the aim box, or touching it again after coming apart, is no arrival.
  block.InitWith(4);
  block.Rigid().velocity = {};
  block.node().localPosition = aimNode.localPosition;
  scene.Advance(0.2, 0.02f);
  block.node().localPosition = {0, 0, 0};
  scene.Advance(0.1, 0.02f);
  block.node().localPosition = aimNode.localPosition;
  scene.Advance(0.1, 0.02f);
  EXPECT_EQ(reached, 1);

  launchAtTheTarget();
  block.InitWith(5);  // re-typed in flight: gravity off, the flight is over
  EXPECT_FALSE(block.Rigid().useGravity);
  EXPECT_FALSE(block.InFlight());
  scene.Advance(1.0, 0.02f);
  EXPECT_EQ(reached, 1);
}

TEST_F(FireBlockTest, ResetStopsAndCollapsesAtTheParentOrigin) {
  launchAtTheTarget();
  scene.Advance(0.1, 0.02f);
  block.Reset();
  EXPECT_FALSE(block.Rigid().useGravity);
  EXPECT_EQ(block.Rigid().velocity, glm::vec3(0));
  EXPECT_EQ(block.node().localPosition, glm::vec3(0));
  EXPECT_EQ(block.node().localScale, glm::vec3(0));
  scene.Advance(0.5, 0.02f);
  EXPECT_EQ(block.node().localPosition, glm::vec3(0));
}

// The preparation timeline: each callback comes at its stated time, with the block
// where the role puts it.
TEST_F(FireBlockTest, PreparationsEndWhereAndWhenTheirRoleSays) {
  const glm::vec3 p1{0, -0.35f, 1.2f}, p2{0.85f, -0.45f, 1.0f}, p3{0, -2.6f, 0.6f};

  // Prepare2 on a block still at full size first collapses it: it grows from nothing.
  block.Prepare2(p2, counted());
  EXPECT_EQ(block.node().localScale, glm::vec3(0));
  EXPECT_EQ(block.node().WorldPosition(), p2);
  scene.Advance(0.245);
  EXPECT_EQ(ends, 0);
  scene.Advance(0.01);
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(block.node().localScale.x, 0.7f, 1e-6f);

  block.Prepare1(p1, counted());
  scene.Advance(0.255);
  EXPECT_EQ(ends, 2);
  EXPECT_NEAR(glm::distance(block.node().WorldPosition(), p1), 0, 1e-6f);
  EXPECT_EQ(block.node().localScale, glm::vec3(1));

  // Prepare2Back calls back with its scale, at 0.25 s, while the move goes on to 0.35 s.
  block.Prepare2Back(p2, counted());
  scene.Advance(0.255);
  EXPECT_EQ(ends, 3);
  EXPECT_GT(glm::distance(block.node().WorldPosition(), p2), 1e-3f);
  scene.Advance(0.1);
  EXPECT_NEAR(glm::distance(block.node().WorldPosition(), p2), 0, 1e-6f);

  // Prepare3Back shrinks in place and is parked only when the shrink has ended.
  block.Prepare3Back(p3, counted());
  scene.Advance(0.2);
  EXPECT_NEAR(glm::distance(block.node().WorldPosition(), p2), 0, 1e-6f);
  scene.Advance(0.055);
  EXPECT_EQ(ends, 4);
  EXPECT_EQ(block.node().WorldPosition(), p3);
  EXPECT_EQ(block.node().localScale, glm::vec3(0));

  // A fired block coming back stops flying at once.
  launchAtTheTarget();
  block.Prepare1Back(p1, counted());
  EXPECT_FALSE(block.Rigid().useGravity);
  EXPECT_EQ(block.Rigid().velocity, glm::vec3(0));
  scene.Advance(0.255);
  EXPECT_EQ(ends, 5);
  EXPECT_NEAR(glm::distance(block.node().WorldPosition(), p1), 0, 1e-6f);
}

// A new preparation on a block still moving finishes the old one first (its callback
// still comes), so two moves never fight over the node.
TEST_F(FireBlockTest, NewPreparationFinishesTheUnfinishedOne) {
  block.Prepare2Back({1, 0, 0}, counted());
  scene.Advance(0.3);  // called back; the move still runs
  ASSERT_EQ(ends, 1);
  block.Prepare1({0, 0, 1}, counted());
  scene.Advance(0.3);
  EXPECT_EQ(ends, 2);
  EXPECT_NEAR(glm::distance(block.node().WorldPosition(), glm::vec3(0, 0, 1)), 0, 1e-6f);
}

// One fire block going alone stops only its own tweens: a peer's preparation, under
// the same identifier, still calls back.
TEST_F(FireBlockTest, TeardownLeavesThePeersPreparationsRunning) {
  auto other = std::make_unique<FireBlock>(scene.world, scene.root());
  other->Prepare2({0, 0, 2}, counted());
  block.Prepare2({0, 0, 1}, counted());
  other.reset();
  scene.Advance(0.3);
  EXPECT_EQ(ends, 1);
}

}  // namespace
