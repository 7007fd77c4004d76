/*
 * Tests flying trails at two levels: TrailTest goes through TrailMgr and its pool, TrailEffectTest
 * uses TrailEffect directly for its tags, its ties to the node and the shape of its curve. Time
 * moves only when a test advances the scene, in 5 ms frames, so arrivals can be pinned between two
 * close moments. A managed flight first reports its arrival, keeps its object active while the
 * tail fades, and only then counts as idle and can be used again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scene/scene.h"
#include "scene/trail_effect.h"
#include "scene/trail_mgr.h"

namespace {

// Always answers the same number: picks the trail's side.
class FixedRandom final : public IRandom {
 public:
  explicit FixedRandom(int value) : _value(value) {}
  int Range(int, int) override { return _value; }
  float Range(float lo, float) override { return lo; }

 private:
  int _value;
};

// Fixes the tail at 0.4 s; the fade times and the restored tail checked below depend on it.
std::unique_ptr<eng::Node> trailPrefab() {
  auto prefab = TrailMgr::CoinTrailPrefab();
  prefab->As<eng::Trail>()->time = 0.4f;
  return prefab;
}

class TrailTest : public ::testing::Test {
 protected:
  // The order of the members matters: the manager is built from the owner, prefab and world above
  // it, and is destroyed before them.
  Scene scene;
  eng::Node& owner = scene.root.CreateChild("trails");
  std::unique_ptr<eng::Node> prefab = trailPrefab();
  TrailMgr mgr{owner, *prefab, scene.world};
  int arrived = 0;
  eng::Callback onArrive() {
    return [this] { ++arrived; };
  }
};

TEST_F(TrailTest, BusyTrailsAddObjectsAndFinishedOnesAreReusedInOrder) {
  mgr.FlyTo({0, 0, 0}, {5, 0, 0}, onArrive());
  mgr.FlyTo({0, 0, 0}, {0, 5, 0}, onArrive());
  EXPECT_EQ(mgr.TrailCount(), 2u);
  EXPECT_EQ(mgr.IdleCount(), 0u);
  ASSERT_EQ(owner.Children().size(), 2u);
  const eng::Node* first = owner.Children()[0].get();

  // Enough for both flights of about half a second and the fades that follow.
  scene.Advance(1.05);
  EXPECT_EQ(arrived, 2);
  EXPECT_EQ(mgr.IdleCount(), 2u);
  EXPECT_FALSE(first->ActiveSelf());

  mgr.FlyTo({0, 0, 0}, {1, 1, 0}, onArrive());
  EXPECT_EQ(mgr.TrailCount(), 2u);
  EXPECT_EQ(mgr.IdleCount(), 1u);
  EXPECT_TRUE(first->ActiveSelf());  // the first back in the pool is the first out
}

TEST_F(TrailTest, FlightOfLengthFiveArrivesAfterHalfASecondAndReturnsAfterTheFade) {
  // After that pull the flight starts at the origin, so the way to (3, 4, 0) is exactly 5 long.
  const glm::vec3 from{0, 0, 0.24499999f};  // the manager pulls the start towards the player
  const glm::vec3 to{3, 4, 0};
  mgr.FlyTo(from, to, onArrive());
  const eng::Node& trail = *owner.Children()[0];
  EXPECT_TRUE(trail.ActiveSelf());
  EXPECT_LT(glm::distance(trail.WorldPosition(), glm::vec3(0)), 1e-5f);

  // The checks at 0.49 s and 0.51 s enclose the arrival at 0.5 s.
  scene.Advance(0.49);
  EXPECT_EQ(arrived, 0);
  scene.Advance(0.02);
  EXPECT_EQ(arrived, 1);
  EXPECT_LT(glm::distance(trail.WorldPosition(), to), 1e-4f);
  // Now 0.98 s in total and still fading; the step after it reaches 1.00 s, by which time the
  // object must be back in the pool.
  scene.Advance(0.47);
  EXPECT_EQ(mgr.IdleCount(), 0u);
  EXPECT_TRUE(trail.ActiveSelf());
  scene.Advance(0.02);
  EXPECT_EQ(mgr.IdleCount(), 1u);
  EXPECT_FALSE(trail.ActiveSelf());
}

TEST_F(TrailTest, FlightRunsWhileTheGameIsPausedAndThePausedTailIsEmpty) {
  mgr.FlyTo({0, 0, 0}, {0, 2, 0}, onArrive());
  scene.Advance(0.8);
  ASSERT_EQ(mgr.IdleCount(), 1u);
  scene.world.clock.SetTimeScale(0);
  mgr.FlyTo({0, 0, 0}, {0, 2, 0}, onArrive());
  // The flight is about 2 long and needs about 0.2 s. One arrival came before the pause, so a
  // count of 2 means this one landed with the time scale at 0.
  scene.Advance(0.25);
  EXPECT_EQ(arrived, 2);
  // The idle trail was used again, so the first child is still the one flying; its tail time is 0
  // during the pause and returns to 0.4 once time runs.
  EXPECT_FLOAT_EQ(owner.Children()[0]->As<eng::Trail>()->time, 0.0f);
  scene.world.clock.SetTimeScale(1);
  scene.Advance(0.01);
  EXPECT_FLOAT_EQ(owner.Children()[0]->As<eng::Trail>()->time, 0.4f);
}

TEST_F(TrailTest, FlightToItsOwnStartStaysFinite) {
  // The pull puts the start exactly on the target. The length is then 0, and dividing by it would
  // give NaN positions; the flight must still arrive once and go back to the pool.
  mgr.FlyTo({1, 1, 0.24499999f}, {1, 1, 0}, onArrive());
  scene.Advance(0.6);
  EXPECT_EQ(arrived, 1);
  const glm::vec3 p = owner.Children()[0]->WorldPosition();
  EXPECT_FALSE(glm::any(glm::isnan(p)));
  EXPECT_EQ(mgr.IdleCount(), 1u);
}

TEST(TrailEffectTest, IdentifierNumbersWrapAfter999) {
  Scene scene;
  eng::Node& a = scene.root.CreateChild("a");
  // The counter is shared by all trails and earlier tests have moved it, so it is set here. It is
  // raised before use: 998 gives the tag 999, and the next one wraps to 0.
  TrailEffect::index = 998;
  const TrailEffect t999(a, scene.world);
  const TrailEffect t0(a, scene.world);
  const TrailEffect t1(a, scene.world);
  EXPECT_EQ(t999.tag(), "t_te_flyto_999");
  EXPECT_EQ(t0.tag(), "t_te_flyto_0");
  EXPECT_EQ(t1.tag(), "t_te_flyto_1");
}

// The trail object belongs to the caller's tree and may go first; the trail must not
// touch it afterwards (under ASan the old read was a use after free).
TEST(TrailEffectTest, AGoneNodeIsLeftAloneWhenTheTimeScaleChanges) {
  Scene scene;
  eng::Node& node = scene.root.CreateChild("t");
  node.drawable = eng::Trail{};
  TrailEffect te(node, scene.world);
  int arrived = 0;
  te.FlyTo({0, 0, 0}, {1, 0, 0}, [&] { ++arrived; }, {});
  node.Destroy();
  scene.world.clock.SetTimeScale(0.5f);
  scene.Advance(0.5);
  // A new flight on the gone node must do nothing either. A length of 1 takes about 0.1 s, so a
  // count of 0 after the waits covers both flights.
  te.FlyTo({0, 0, 0}, {1, 0, 0}, [&] { ++arrived; }, {});
  scene.Advance(0.5);
  EXPECT_EQ(arrived, 0);
}

// Identifier numbers wrap, so two live trails may share one: a trail going stops only
// its own flight.
TEST(TrailEffectTest, ATrailGoingLeavesAPeerWithTheSameIdFlying) {
  Scene scene;
  eng::Node& a = scene.root.CreateChild("a");
  eng::Node& b = scene.root.CreateChild("b");
  a.drawable = b.drawable = eng::Trail{};
  TrailEffect::index = 41;
  auto first = std::make_unique<TrailEffect>(a, scene.world);
  // Set back so that both trails take number 42 and end up with equal tags.
  TrailEffect::index = 41;
  TrailEffect second(b, scene.world);
  ASSERT_EQ(first->tag(), second.tag());
  int arrived = 0;
  // The two flights add different amounts, so the final 1 shows that the second arrived and the
  // first did not.
  first->FlyTo({0, 0, 0}, {1, 0, 0}, [&] { arrived += 10; }, {});
  second.FlyTo({0, 0, 0}, {1, 0, 0}, [&] { ++arrived; }, {});
  // Both flights are still under way here, at about half of their 0.1 s.
  scene.Advance(0.05);
  first.reset();
  scene.Advance(0.5);
  EXPECT_EQ(arrived, 1);
}

TEST(TrailEffectTest, CurveBowsToTheChosenSideByAFifteenthOfItsLength) {
  const glm::vec3 from{0, 0, 0}, to{0, 3, 0};  // straight up: the bow is sideways
  // The way is 3 long, so the bow is 3 / 15 = 0.2, set off from the midpoint at y = 1.5; side 1
  // bows towards -x.
  EXPECT_LT(glm::distance(TrailEffect::ControlPoint(from, to, 1), glm::vec3(-0.2f, 1.5f, 0)), 1e-6f);
  EXPECT_LT(glm::distance(TrailEffect::ControlPoint(from, to, -1), glm::vec3(0.2f, 1.5f, 0)), 1e-6f);

  // The two draws lie on either side of the limit that chooses the side: 49 bows to -x, 50 to +x.
  for (const int draw : {49, 50}) {
    SCOPED_TRACE(draw);
    Scene scene(std::make_unique<FixedRandom>(draw));
    eng::Node& node = scene.root.CreateChild("t");
    node.drawable = eng::Trail{};
    TrailEffect te(node, scene.world);
    te.FlyTo(from, to, {}, {});
    float widest = 0;
    // 60 frames of 5 ms are 0.3 s, the whole flight of length 3. The widest point keeps its sign,
    // so the side is checked along with the distance.
    for (int frame = 0; frame < 60; ++frame) {
      scene.Advance(0.005);
      const float x = node.WorldPosition().x;
      if (std::abs(x) > std::abs(widest)) widest = x;
    }
    // 3/4 of 0.2 is 0.15; a quadratic curve would come only half way, to 0.1.
    const float expected = draw < 50 ? -0.15f : 0.15f;  // B(1/2) lies 3/4 of the way to k
    EXPECT_NEAR(widest, expected, 0.005f);
  }
}

}  // namespace
