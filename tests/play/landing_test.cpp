// The shot lands where it was aimed, over the game's own layout and physics step.
#include <gtest/gtest.h>

#include <cmath>

#include "play/aiming_target.h"
#include "play/ballistics.h"
#include "play/fire_block.h"
#include "play/game_layout.h"
#include "play_scene.h"
#include "wall/wall.h"

namespace {

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Every aimable cell, with the marker released at several places inside it: the block
// launched at the cell's aim place touches the aim target inside that cell, by the
// computed flight time, and no launch is NaN.
TEST(Landing, EveryAimableCellIsReachedInsideItByTheFlightTime) {
  PlayScene scene;
  eng::Node& wallTrans = scene.root().CreateChild("wallTrans");
  wallTrans.localPosition = game_layout::kWallPosition;
  eng::Node& aimNode = wallTrans.CreateChild("AimingTarget");
  AimingTarget target{scene.world, aimNode};
  eng::Node& firePoint = scene.root().CreateChild("firePoint1");
  firePoint.localPosition = game_layout::kFirePoints[0];
  FireBlock block{scene.world, scene.root()};
  block.InitWith(3);

  int reached = 0;
  glm::vec3 contact{0};
  eng::Subscription reach = block.OnReach.Subscribe([&](FireBlock& b) {
    ++reached;
    contact = b.node().WorldPosition();
  });

  constexpr float kStep = 0.02f;  // the physics step
  const float d = 0.2f;           // a cell is 0.465 across
  const glm::vec2 offsets[] = {{0, 0}, {-d, -d}, {-d, d}, {d, -d}, {d, d}, {0, d}, {0, -d}, {d, 0}, {-d, 0}};
  int shots = 0;
  for (int row = 0; row <= 7; ++row) {
    for (int col = 0; col < Wall::MaxCols; ++col) {
      const int cell = XMUtils::ColRow2Index(col, row);
      const glm::vec3 centre = Wall::ColRow2Position(col, row);
      for (const glm::vec2 off : offsets) {
        SCOPED_TRACE(testing::Message() << "cell " << cell << " offset " << off.x << ", " << off.y);
        aimNode.localPosition = centre + glm::vec3(off, 0);
        ASSERT_EQ(Wall::Position2Index(aimNode.localPosition), cell);
        const glm::vec3 aim = wallTrans.TransformPoint(centre + Wall::aming_offet);
        bool clamped = true;
        const LaunchData launch =
            ballistics::Calculate(firePoint.WorldPosition(), aim, game_layout::kGravity, &clamped);
        ASSERT_FALSE(clamped) << "the layout leaves this cell no apex";
        ASSERT_TRUE(finite(launch.initialVelocity) && std::isfinite(launch.timeToTarget));

        block.InitWith(3);
        block.node().SetWorldPosition(firePoint.WorldPosition());
        block.node().localScale = glm::vec3(1);
        block.Fire(launch.initialVelocity);
        const int before = reached;
        float flown = 0;
        while (reached == before && flown < launch.timeToTarget + 1) {
          scene.world.Frame(kStep);
          flown += kStep;
        }
        ASSERT_EQ(reached, before + 1) << "never touched the aim target";
        EXPECT_LE(flown, launch.timeToTarget + kStep + 1e-4f);
        EXPECT_GE(flown, launch.timeToTarget - 0.2f);
        ASSERT_TRUE(finite(contact));
        EXPECT_EQ(Wall::Position2Index(wallTrans.InverseTransformPoint(contact)), cell);
        ++shots;
      }
    }
  }
  EXPECT_EQ(shots, 48 * 9);
}

TEST(Landing, TheLayoutCheckPassesTheGameLayoutAndCatchesALowOne) {
  const glm::mat4 wall = game_layout::DefaultWallToWorld();
  EXPECT_TRUE(game_layout::CheckLayout(game_layout::kFirePoints[0], wall));
  const game_layout::ApexReport ok = game_layout::LowestApex(game_layout::kFirePoints[0], wall);
  EXPECT_GE(ok.minApex, ballistics::kMinApex);
  EXPECT_EQ(XMUtils::index2ColRow(ok.cell).y, 0) << "row 0 is the lowest aim";
  // A fire point high above row 0 leaves the lowest row no rising arc.
  const game_layout::ApexReport low = game_layout::LowestApex({0, 1.5f, 1}, wall);
  EXPECT_LT(low.minApex, ballistics::kMinApex);
  EXPECT_FALSE(game_layout::CheckLayout({0, 1.5f, 1}, wall));
}

}  // namespace
