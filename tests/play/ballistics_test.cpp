#include "play/ballistics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ground/log_capture.h"

namespace {

TEST(Ballistics, WorkedLaunchHasTheApexAMarginAboveTheTarget) {
  bool clamped = true;
  const LaunchData d = ballistics::Calculate({0, 0, -5}, {0, 1, 0}, -30, &clamped);
  EXPECT_FALSE(clamped);
  EXPECT_NEAR(d.timeToTarget, 0.5266f, 1e-3f);
  EXPECT_NEAR(d.initialVelocity.x, 0, 1e-5f);
  EXPECT_NEAR(d.initialVelocity.y, 9.798f, 1e-3f);
  EXPECT_NEAR(d.initialVelocity.z, 9.495f, 1e-3f);
  // The flight really ends at the target, and the arc's ends are the fire point and it.
  const glm::vec3 end = ballistics::PointAt({0, 0, -5}, d, -30, d.timeToTarget);
  EXPECT_NEAR(glm::distance(end, glm::vec3(0, 1, 0)), 0, 1e-4f);
  std::array<glm::vec3, ballistics::kArcPoints> arc;
  ballistics::ArcPoints({0, 0, -5}, d, -30, arc);
  EXPECT_EQ(arc.front(), glm::vec3(0, 0, -5));
  EXPECT_NEAR(glm::distance(arc.back(), glm::vec3(0, 1, 0)), 0, 1e-4f);
}

TEST(Ballistics, MarginIsHeldBetweenItsLimits) {
  const struct {
    float dz, margin;
  } cases[] = {{1, 0.35f}, {3, 0.4f}, {7, 0.8f}, {10, 0.8f}, {-4, 0.35f}};
  for (const auto& c : cases) EXPECT_NEAR(ballistics::ArcMargin(c.dz), c.margin, 1e-6f) << c.dz;
}

// A target so far below the fire point that no apex rises above it: the launch stays
// finite (the lowest apex allowed), says so, and the log says it once.
TEST(Ballistics, TooLowATargetGetsTheLowestApexAndOneLogLine) {
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    bool clamped = false;
    const LaunchData d = ballistics::Calculate({0, 2, 0}, {0, 0.2f, 3}, -30, &clamped);
    EXPECT_TRUE(clamped);
    EXPECT_TRUE(std::isfinite(d.timeToTarget) && d.timeToTarget > 0);
    EXPECT_TRUE(std::isfinite(d.initialVelocity.y) && std::isfinite(d.initialVelocity.z));
    const glm::vec3 end = ballistics::PointAt({0, 2, 0}, d, -30, d.timeToTarget);
    EXPECT_NEAR(glm::distance(end, glm::vec3(0, 0.2f, 3)), 0, 1e-3f) << "still lands on the target";
  }
  EXPECT_LE(log.lines.size(), 1u) << "once per run, not once per drag frame";
}

}  // namespace
