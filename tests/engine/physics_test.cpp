/*
 * Checks the physics step: moving bodies, contacts with colliders, fixed-step timing and bad
 * input. The fixture puts a tagged target and a block with a body under one root; a test gives the
 * block a velocity, advances time and counts OnContact. Simulate() takes frame time and cuts it
 * into fixed steps, while Step() runs a single step, for tests that need exact positions.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ground/logger.h"

#include "engine/node.h"
#include "engine/physics.h"

namespace {

using eng::Node;

struct PhysicsTest : ::testing::Test {
  // Must stay above target and block, whose initialisers create them as its children.
  Node root{"root"};
  eng::Physics physics;
  Node& target = root.CreateChild("target");
  Node& block = root.CreateChild("block");
  void SetUp() override {
    physics.gravity = {0, -30, 0};
    target.tag = "Aiming Target";
    target.localPosition = {0, 1, 0};
    target.localScale = glm::vec3(0.45f);
    target.collider = eng::BoxCollider{};
    block.localPosition = {0, 0, -5};
    block.localScale = glm::vec3(0.45f);
    block.collider = eng::BoxCollider{};
    block.AddBody();
  }
};

// The launch the aiming formula gives for a target 1 up and 5 ahead (apex 0.6 above
// it, flight 0.5266 s): the game's own formula is tested with the play layer.
constexpr glm::vec3 kLaunch{0, 9.798f, 9.495f};

TEST_F(PhysicsTest, BallisticBodyReachesTheTriggerAndReportsItOnce) {
  int reached = 0;
  std::string tag;
  auto sub = block.body->OnContact.Subscribe([&](Node& other) {
    ++reached;
    tag = other.tag;
  });
  block.body->useGravity = true;
  block.body->velocity = kLaunch;
  float t = 0;
  for (; t < 2 && reached == 0; t += 1.0f / 60) physics.Simulate(root, 1.0f / 60);
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(tag, "Aiming Target");
  // The boxes touch before their centres meet and time moves in steps, hence the wide tolerance.
  EXPECT_NEAR(t, 0.5266f, 0.08f) << "arrives near the computed flight time";
  for (int i = 0; i < 30; ++i) physics.Simulate(root, 1.0f / 60);
  EXPECT_EQ(reached, 1) << "passing on through does not report again";
}

TEST_F(PhysicsTest, GravityOffKeepsAStraightLineAndFastBodiesDoNotTunnel) {
  int reached = 0;
  auto sub = block.body->OnContact.Subscribe([&](Node&) { ++reached; });
  block.localPosition = {0, 1, -5};
  block.body->velocity = {0, 0, 200};  // 4 units per step, far more than the boxes
  // The block goes from z = -5 to -1 and then to 3, so the target at 0 lies between two end
  // positions. Only a test along the path finds the contact.
  physics.Step(root, 0.02f);
  physics.Step(root, 0.02f);
  EXPECT_EQ(reached, 1);
  EXPECT_FLOAT_EQ(block.localPosition.y, 1);
}

TEST_F(PhysicsTest, FixedStepsFollowScaledTimeAndStopWhenItStops) {
  int steps = 0;
  auto sub = physics.OnFixedUpdate.Subscribe([&](float dt) {
    EXPECT_FLOAT_EQ(dt, 0.02f);
    ++steps;
  });
  for (int i = 0; i < 60; ++i) physics.Simulate(root, 1.0f / 60);
  // 60 frames of 1/60 s make 1 s, which holds 50 steps of 0.02 s.
  EXPECT_EQ(steps, 50);
  physics.Simulate(root, 0);
  physics.Simulate(root, 5);  // a stall runs a bounded number of steps
  // The frame of 0 adds no step. The 5 s frame would need 250 and is cut to maxStepsPerFrame.
  EXPECT_EQ(steps, 50 + physics.maxStepsPerFrame);
}

TEST_F(PhysicsTest, InactiveOrDestroyedNodesTakeNoPart) {
  int reached = 0;
  auto sub = block.body->OnContact.Subscribe([&](Node&) { ++reached; });
  // The two overlap from the start and the block has no speed, so only the target's state decides
  // whether there is a contact.
  block.localPosition = target.localPosition;
  target.SetActive(false);
  physics.Step(root, 0.02f);
  EXPECT_EQ(reached, 0);
  target.SetActive(true);
  physics.Step(root, 0.02f);
  EXPECT_EQ(reached, 1);
  target.Destroy();
  physics.Step(root, 0.02f);
  EXPECT_EQ(reached, 1);
}

// A launch that came out as NaN (or a body placed at infinity) touches nothing, stays
// where it is and is reported once, not once per step.
TEST_F(PhysicsTest, ABodyThatIsNotFiniteIsSkippedAndLoggedOnce) {
  std::vector<std::string> lines;
  Logger::isOn(true);
  Logger::SetSink([&](Logger::Level, std::string_view text) { lines.emplace_back(text); });
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  constexpr float inf = std::numeric_limits<float>::infinity();
  struct Case {
    glm::vec3 position, velocity;
  };
  for (const Case& c : {Case{{0, 0, -5}, {nan, 1, 1}}, Case{{inf, 0, -5}, {0, 0, 0}}}) {
    Node& body = root.CreateChild("stray");
    body.localPosition = c.position;
    body.collider = eng::BoxCollider{};
    body.AddBody().velocity = c.velocity;
    int touches = 0;
    auto sub = body.body->OnContact.Subscribe([&](Node&) { ++touches; });
    for (int i = 0; i < 3; ++i) physics.Step(root, 0.02f);
    EXPECT_EQ(touches, 0);
    // In the first case only the x speed is NaN. The z speed of 1 would move the body 0.02 a step,
    // so this shows that the whole body is skipped.
    EXPECT_EQ(body.localPosition.z, -5) << "not moved";
    body.Destroy();
  }
  // The sink writes into a local vector and has to go before that vector does.
  Logger::SetSink({});
  Logger::isOn(false);
  EXPECT_EQ(lines.size(), 2u) << "one line per body";
}

}  // namespace
