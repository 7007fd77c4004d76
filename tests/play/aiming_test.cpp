#include "play/aiming.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera.h"
#include "play/aim_drag.h"
#include "play/line_aiming.h"
#include "play/slerp.h"
#include "play_scene.h"
#include "wall/wall.h"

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

// The marker takes up each drag step at the finger's pace: a move every frame shows in
// that frame, a move every third frame is spread over the three frames to the next, and
// a move after a rest shows within kMaxFollowTime. No travel is lost on the way.
TEST_F(AimingTest, MarkerTakesUpEachStepAtTheFingersPace) {
  const float dt = 1.0f / 60;
  const glm::vec3 start = aimNode.localPosition;
  target.TargetingStart();
  EXPECT_TRUE(target.MarkerShown());
  for (int i = 1; i <= 5; ++i) {
    target.TargetingMove();
    target.LogicPos(start + glm::vec3(0.03f * i, 0, 0));
    target.Update(dt);
    EXPECT_NEAR(aimNode.localPosition.x - start.x, 0.03f * i, 1e-5f) << "frame " << i;
  }
  EXPECT_EQ(target.Speed(), 0) << "at rest on its place";

  // A move every third frame: its travel is spread over the three frames to the next.
  target.Update(dt);
  target.Update(dt);
  const glm::vec3 before = aimNode.localPosition;
  target.TargetingMove();
  target.LogicPos(before + glm::vec3(0.09f, 0, 0));
  target.Update(dt);
  EXPECT_NEAR(aimNode.localPosition.x - before.x, 0.03f, 1e-5f) << "a third in the first frame";
  target.Update(dt);
  EXPECT_NEAR(aimNode.localPosition.x - before.x, 0.06f, 1e-5f);
  target.Update(dt);
  EXPECT_NEAR(aimNode.localPosition.x - before.x, 0.09f, 1e-5f);

  // After a long rest the step shows within kMaxFollowTime, not over the rest.
  for (int i = 0; i < 60; ++i) target.Update(dt);
  const glm::vec3 rested = aimNode.localPosition;
  target.TargetingMove();
  target.LogicPos(rested + glm::vec3(0, 0.3f, 0));
  const int frames = static_cast<int>(std::ceil(AimingTarget::kMaxFollowTime / dt));
  for (int i = 0; i < frames; ++i) target.Update(dt);
  EXPECT_NEAR(aimNode.localPosition.y - rested.y, 0.3f, 1e-5f);

  // Paused time moves nothing and keeps the step for the next frame that runs.
  target.TargetingMove();
  target.LogicPos(aimNode.localPosition + glm::vec3(0.05f, 0, 0));
  const glm::vec3 paused = aimNode.localPosition;
  target.Update(0);
  EXPECT_EQ(aimNode.localPosition, paused);
  target.Update(dt);
  EXPECT_GT(aimNode.localPosition.x, paused.x);

  target.TargetingOver();
  EXPECT_FALSE(target.MarkerShown());
  target.LogicPos(start);
  target.TargetingMove();  // hidden again: the logical place restarts from where it is
  EXPECT_EQ(target.LogicPos(), aimNode.localPosition);
}

// The game's camera looking at the wall, on a screen of the given size.
struct WallOnScreen {
  eng::Node root{"root"};
  eng::Node& cam = root.CreateChild("camera");
  eng::Node& wall = root.CreateChild("Walls");
  eng::Camera camera;
  explicit WallOnScreen() {
    cam.localPosition = game_layout::kCameraPosition;
    cam.SetLocalEuler({game_layout::kCameraPitch, 0, 0});
    camera.node = &cam;
    camera.fovY = game_layout::kFovY;
    wall.localPosition = game_layout::kWallPosition;
  }
  WallView view(glm::vec2 screen) const { return {camera, wall, screen}; }
};

// A finger that moves from where the screen shows one cell to where it shows another
// moves the aim from the one cell to the other, on a phone and in a small window alike,
// in one step or in many; the aim stays in the aimable area; a view that cannot see the
// wall counts 100 pixels per unit.
TEST(DragStep, TheAimMovesAsFarOverTheWallAsTheFingerOverItsPicture) {
  const WallOnScreen scene;
  for (const glm::vec2 screen : {glm::vec2(1080, 2340), glm::vec2(360, 640), glm::vec2(768 * 2, 1024 * 2)}) {
    SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
    const WallView view = scene.view(screen);
    const glm::vec3 a = Wall::Index2Position(2), b = Wall::Index2Position(21);
    const glm::vec2 pa = ScreenPointOf(a, view), pb = ScreenPointOf(b, view);
    const glm::vec3 once = DragStep(a, pb, pa, view);
    EXPECT_NEAR(glm::distance(once, b), 0, 1e-3f);
    glm::vec3 aim = a;
    for (int i = 1; i <= 40; ++i) aim = DragStep(aim, pa + (pb - pa) * (i / 40.0f), pa + (pb - pa) * ((i - 1) / 40.0f), view);
    EXPECT_NEAR(glm::distance(aim, b), 0, 1e-3f);
    const auto onWall = WallPointAt(pa, view);
    ASSERT_TRUE(onWall.has_value());
    EXPECT_NEAR(glm::distance(*onWall, a), 0, 1e-3f);
  }
  const WallView phone = scene.view({1080, 2340});
  const glm::vec3 far = DragStep({0, 1, 7}, {5000, -5000}, {0, 0}, phone);
  EXPECT_EQ(far, glm::vec3(XMUtils::rightWall, XMUtils::minHeight, 7));
  const glm::vec3 blind = DragStep({0, 1, 0}, {150, 100}, {100, 100}, scene.view({0, 0}));
  EXPECT_NEAR(blind.x, 0.5f, 1e-6f);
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
