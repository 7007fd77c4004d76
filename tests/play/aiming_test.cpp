#include "play/aiming.h"

#include <gtest/gtest.h>

#include <cmath>

#include "play/aim_drag.h"
#include "play/line_aiming.h"
#include "play/slerp.h"
#include "play_scene.h"

namespace {

// The wall group at its depth with the aim target in its frame, a fire point and the arc.
struct AimingTest : ::testing::Test {
  PlayScene scene;
  eng::Node& wall = scene.root().CreateChild("Walls");
  eng::Node& aimNode = wall.CreateChild("AimingTarget");
  eng::Node& firePoint = scene.root().CreateChild("FirePoint1");
  eng::Node& arcNode = scene.root().CreateChild("arc");
  AimingTarget target{scene.world, aimNode};
  LineDrawer line{arcNode};
  Aiming aiming{game_layout::kGravity, line, firePoint, [this] { return target.AimingPos(); }};

  void SetUp() override {
    wall.localPosition = game_layout::kWallPosition;
    firePoint.localPosition = game_layout::kFirePoints[0];
    aimNode.localPosition = game_layout::kAimTargetStart;
    line.Start();
  }
  const std::vector<glm::vec3>& arc() const { return line.Strip().points; }
};

TEST_F(AimingTest, ArcRunsFromTheFirePointToTheMarkerAndIsRedrawnOnlyWhenItMoves) {
  aiming.ShowPath(true);
  ASSERT_EQ(arc().size(), 30u);
  EXPECT_EQ(arc().front(), firePoint.WorldPosition());
  EXPECT_NEAR(glm::distance(arc().back(), target.AimingPos()), 0, 1e-4f);
  EXPECT_NEAR(target.AimingPos().z, game_layout::kWallsZ - 0.225f, 1e-6f) << "half a block in front of the wall";

  // Still marker: no redraw, even for a colour change (it shows with the next movement).
  line.Strip().points.clear();
  aiming.ShowPath(false);
  aiming.UpdatePath();
  EXPECT_TRUE(arc().empty());
  EXPECT_TRUE(line.IsNor());
  aimNode.localPosition.x += 0.3f;
  aiming.UpdatePath();
  ASSERT_EQ(arc().size(), 30u);
  EXPECT_FALSE(line.IsNor());
  EXPECT_EQ(line.Strip().gradient.keys.front().color, glm::vec4(1, 0, 0, line.ColorNor().keys.front().color.a));

  aiming.ClearPath();
  EXPECT_TRUE(arc().empty());
  EXPECT_FALSE(aiming.Visible());
  aiming.UpdatePath();
  EXPECT_TRUE(arc().empty());
}

// A marker whose aim position is exactly the world origin still gets its arc: "cleared"
// is a state of its own, not a cached position of zero.
TEST_F(AimingTest, MarkerAtTheWorldOriginIsDrawn) {
  wall.localPosition = glm::vec3(0);
  aimNode.localPosition = -AimingTarget::aming_offet;
  firePoint.localPosition = {0, -1, -3};
  ASSERT_EQ(target.AimingPos(), glm::vec3(0));
  aiming.ShowPath(true);
  EXPECT_EQ(arc().size(), 30u);
}

TEST_F(AimingTest, ShootingAimsAtTheGivenPointFromWhereTheFirePointIsNow) {
  const glm::vec3 to{0.4f, 1.2f, 4.775f};
  firePoint.localPosition = {0.1f, -0.2f, 1.0f};
  const glm::vec3 v = aiming.Shooting(to);
  const LaunchData& d = aiming.launchData();
  EXPECT_EQ(v, d.initialVelocity);
  EXPECT_NEAR(glm::distance(ballistics::PointAt(firePoint.WorldPosition(), d, -30, d.timeToTarget), to), 0, 1e-4f);
}

TEST(LineDrawerColours, BadColourIsTheSameKeysInRedWithTheirAlpha) {
  eng::Gradient g;
  g.keys = {{0, {0.2f, 0.3f, 0.4f, 0.1f}}, {0.5f, {1, 1, 1, 0.7f}}, {1, {0, 1, 0, 1}}};
  const eng::Gradient red = LineDrawer::Reddened(g);
  ASSERT_EQ(red.keys.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(red.keys[i].time, g.keys[i].time);
    EXPECT_EQ(red.keys[i].color, glm::vec4(1, 0, 0, g.keys[i].color.a));
  }
}

// The marker follows its logical place only in frames after a drag step, faster as the
// drag goes on (5 % in the first frame at 60 fps, all of it once speed passes 1).
TEST_F(AimingTest, MarkerFollowsWithSpeedThatBuildsAndDecays) {
  const glm::vec3 start = aimNode.localPosition;
  const glm::vec3 goal = start + glm::vec3(1, 0, 0);
  target.TargetingStart();
  EXPECT_TRUE(target.MarkerShown());
  target.LogicPos(goal);
  target.TargetingMove();
  target.Update(1.0f / 60);
  EXPECT_NEAR(aimNode.localPosition.x - start.x, 0.05f, 1e-5f);
  target.Update(1.0f / 60);  // no drag step this frame: it stays, the speed falls
  EXPECT_NEAR(aimNode.localPosition.x - start.x, 0.05f, 1e-5f);
  EXPECT_NEAR(target.Speed(), 0, 1e-6f);
  for (int i = 0; i < 30; ++i) {
    target.TargetingMove();
    target.Update(1.0f / 60);
  }
  EXPECT_NEAR(aimNode.localPosition.x, goal.x, 1e-5f);
  EXPECT_NEAR(target.Speed(), AimingTarget::SpeedMax, 1e-6f);

  target.TargetingOver();
  EXPECT_FALSE(target.MarkerShown());
  target.LogicPos(start);
  target.TargetingMove();  // hidden again: the logical place restarts from where it is
  EXPECT_EQ(target.LogicPos(), aimNode.localPosition);
}

// A drag measured in canvas units: the same fraction of the screen's width moves the aim
// as far on a small window as on a large phone; 100 units per world unit; held to the area.
TEST(DragStep, SameShareOfTheScreenMovesTheAimAlikeAndStaysInTheArea) {
  eng::Canvas phone, window;
  phone.SetScreenSize({1080, 2340});
  window.SetScreenSize({540, 960});
  const glm::vec3 from{0, 1, 0};
  const glm::vec3 a = DragStep(from, {600, 500}, {500, 450}, phone);
  const glm::vec3 b = DragStep(from, {300, 250}, {250, 225}, window);
  EXPECT_NEAR(a.x, 1.0f, 1e-5f);
  EXPECT_NEAR(a.y, 1.5f, 1e-5f);
  EXPECT_NEAR(glm::distance(a, b), 0, 1e-5f);
  const glm::vec3 far = DragStep({0, 1, 7}, {5000, -5000}, {0, 0}, phone);
  EXPECT_EQ(far, glm::vec3(XMUtils::rightWall, XMUtils::minHeight, 7));
}

TEST(Slerp, TurnsAtAConstantRateAndFallsBackToTheLineWithoutATurn) {
  const glm::vec3 half = SlerpPositions({2, 0, 0}, {0, 4, 0}, 0.5f);
  EXPECT_NEAR(glm::length(half), 3, 1e-5f);
  EXPECT_NEAR(half.x, half.y, 1e-5f) << "45 degrees at half way";
  const struct {
    glm::vec3 a, b;
  } degenerate[] = {{{0, 0, 0}, {1, 2, 3}}, {{1, 0, 0}, {-2, 0, 0}}, {{0, 1, 5}, {0, 2, 10}}};
  for (const auto& c : degenerate) {
    const glm::vec3 p = SlerpPositions(c.a, c.b, 0.25f);
    EXPECT_NEAR(glm::distance(p, c.a + (c.b - c.a) * 0.25f), 0, 1e-5f);
  }
}

struct LineAimingTest : AimingTest {
  eng::Node& demoNode = scene.root().CreateChild("guide arc");
  LineAiming demo{scene.world, demoNode, firePoint, target};
};

// One sweep lasts 0.8 s: it moves for two thirds of a second, rests on the target
// cell, and starts again from the first cell.
TEST_F(LineAimingTest, SweepsFromCellToCellAndStartsAgain) {
  demo.Aiming(2, 27);
  EXPECT_NEAR(glm::distance(aimNode.localPosition, glm::vec3(CellCenterX(2), CellCenterY(0), 0)), 0, 1e-6f)
      << "the marker is left on the first cell";
  const glm::vec3 toCell = wall.TransformPoint({CellCenterX(3), CellCenterY(4), -0.275f});
  scene.Advance(0.7);
  ASSERT_EQ(demo.Strip().points.size(), 30u);
  EXPECT_NEAR(glm::distance(demo.Strip().points.back(), toCell), 0, 1e-3f) << "resting on the target cell";
  scene.Advance(0.12);
  EXPECT_LT(demo.TimeUsed(), 0.05f) << "a new sweep began at 0.8 s";
  demo.Hide();
  EXPECT_TRUE(demo.Strip().points.empty());
}

TEST_F(LineAimingTest, SameCellOrACellOutsideTheWallDrawsNothing) {
  demo.Aiming(9, 9);
  scene.Advance(0.3);
  EXPECT_TRUE(demo.Strip().points.empty());
  demo.Aiming(-1, 9);
  EXPECT_FALSE(demo.Visible());
  scene.Advance(0.3);
  EXPECT_TRUE(demo.Strip().points.empty());
}

}  // namespace
