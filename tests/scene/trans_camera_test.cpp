#include "scene/trans_camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

float flatAngle(glm::vec3 v) { return std::atan2(v.x, v.z); }

// A camera 2 above and 4 behind a target at the origin.
class TransCameraTest : public ::testing::Test {
 protected:
  eng::Node root{"root"};
  eng::Node& camera = placed(root.CreateChild("camera"));
  eng::Node& target = root.CreateChild("target");
  TransCamera orbit{camera, target};

  static eng::Node& placed(eng::Node& n) {
    n.localPosition = {0, 2, -4};
    return n;
  }
  void SetUp() override { orbit.Start(); }
};

TEST_F(TransCameraTest, RightArrowGlidesATenthOfTheWayPerStepAndDownRestores) {
  EXPECT_FLOAT_EQ(orbit.radius, 4);
  EXPECT_FLOAT_EQ(orbit.height, 2);

  orbit.Update({.right = true});
  orbit.FixedUpdate();
  // From pose 0 (behind the target) a tenth of the quarter turn towards pose 1 (+x).
  const glm::vec3 p = camera.localPosition;
  EXPECT_NEAR(p.y, 2, 1e-5f);
  EXPECT_NEAR(glm::length(glm::vec2(p.x, p.z)), 4, 1e-4f);
  EXPECT_NEAR(flatAngle(p), std::atan2(0.f, -4.f) - 0.1f * 3.14159265f / 2, 1e-3f);
  // It looks at the target: its +z points from the camera to the target.
  const glm::vec3 forward = camera.localRotation * glm::vec3(0, 0, 1);
  EXPECT_NEAR(glm::dot(forward, glm::normalize(-p)), 1, 1e-4f);

  for (int i = 0; i < 200; ++i) orbit.FixedUpdate();
  EXPECT_NEAR(camera.localPosition.x, 4, 1e-3f);
  EXPECT_NEAR(camera.localPosition.z, 0, 1e-3f);

  orbit.Update({.down = true});
  EXPECT_EQ(camera.localPosition, glm::vec3(0, 2, -4));
  EXPECT_FALSE(orbit.isRotating);
}

TEST_F(TransCameraTest, PoseIndexWrapsBothWays) {
  orbit.Update({.left = true});
  orbit.FixedUpdate();
  EXPECT_EQ(orbit.index, 3);
  orbit.index = 4;
  orbit.FixedUpdate();
  EXPECT_EQ(orbit.index, 0);
}

}  // namespace
