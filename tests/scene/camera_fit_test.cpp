// The lens that lays some points out in a part of the screen: the camera stays where it
// is, the picture zooms and shifts until the points fill the part, clear of its edges.
#include <gtest/gtest.h>

#include <vector>

#include "engine/node.h"
#include "scene/camera_fit.h"

namespace {

// A box of points well in front of a camera that looks a little down, as the game's does.
struct Scene {
  eng::Node root;
  eng::Node& cam = root.CreateChild("cam");
  eng::Camera camera{&cam, 50};
  std::vector<glm::vec3> points;
  Scene() {
    cam.localPosition = {0, 2.25f, -4.1f};
    cam.SetLocalEuler({7.4f, 0, 0});
    for (const float x : {-1.4f, 1.4f})
      for (const float y : {-0.3f, 4.2f}) points.push_back({x, y, 5});
    points.push_back({1.0f, -0.3f, 1.2f});  // a nearer one low at the right
  }
};

TEST(CameraFit, ThePointsFillTheAreaClearOfItsEdgesAtEveryAspect) {
  struct Case {
    const char* what;
    glm::vec2 screen;
    eng::Rect area;
    bool widthBound;  // the sides, not the height, must limit the picture
  };
  const Case cases[] = {
      {"9:16", {1080, 1920}, {{0, 260}, {1080, 1720}}, false},
      {"9:21, bars and a notch", {1080, 2520}, {{0, 362}, {1080, 2186}}, false},
      {"3:4 tablet", {1536, 2048}, {{0, 370}, {1536, 1764}}, false},
      {"an area off the middle", {1080, 1920}, {{0, 900}, {1080, 1800}}, false},
      {"a side cut off", {1080, 1920}, {{200, 260}, {1080, 1720}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    const float margin = 16;
    const CameraLens lens = FitLens(s.camera, s.points, c.screen, c.area, margin);
    s.camera.fovY = lens.fovY;
    s.camera.lensShiftY = lens.lensShiftY;
    const eng::Rect r = CoveredRect(s.camera, s.points, c.screen);
    EXPECT_GE(r.min.y, c.area.min.y + margin - 0.5f);
    EXPECT_LE(r.max.y, c.area.max.y - margin + 0.5f);
    EXPECT_GE(r.min.x, c.area.min.x + margin - 0.5f);
    EXPECT_LE(r.max.x, c.area.max.x - margin + 0.5f);
    // As large as the area allows: it touches the margins the way that limits it, and
    // sits in the middle of the area the other way.
    const float half = std::min(c.screen.x / 2 - c.area.min.x, c.area.max.x - c.screen.x / 2) - margin;
    const bool fillsWidth = std::abs(std::max(c.screen.x / 2 - r.min.x, r.max.x - c.screen.x / 2) - half) < 0.5f;
    const bool fillsHeight = std::abs(r.Size().y - (c.area.Size().y - 2 * margin)) < 0.5f;
    EXPECT_TRUE(fillsWidth || fillsHeight);
    if (c.widthBound) EXPECT_TRUE(fillsWidth);
    if (!fillsHeight) EXPECT_NEAR(r.Center().y, c.area.Center().y, 0.5f);
    // Screen points still map back to where they came from.
    const glm::vec3 sp = s.camera.WorldToScreen(s.points[1], c.screen);
    const glm::vec3 back = s.camera.ScreenToWorld(sp, c.screen);
    EXPECT_NEAR(glm::length(back - s.points[1]), 0, 1e-3f);
  }
}

TEST(CameraFit, WithoutRoomTheCamerasOwnLensStays) {
  Scene s;
  s.camera.lensShiftY = 0.1f;
  const glm::vec2 screen{1080, 1920};
  const eng::Rect empty{{0, 900}, {1080, 920}};        // shorter than its margins
  const eng::Rect fine{{0, 260}, {1080, 1720}};
  const std::vector<glm::vec3> behind{{0, 0, -10}, {0, 1, 5}};  // one behind the camera
  for (const auto& [area, points] : {std::pair{empty, s.points}, std::pair{fine, behind},
                                     std::pair{fine, std::vector<glm::vec3>{}}}) {
    const CameraLens lens = FitLens(s.camera, points, screen, area, 16);
    EXPECT_FLOAT_EQ(lens.fovY, 50);
    EXPECT_FLOAT_EQ(lens.lensShiftY, 0.1f);
  }
}

}  // namespace
