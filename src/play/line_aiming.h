#pragma once
#include <array>
#include <span>

#include <glm/glm.hpp>

#include "engine/node.h"
#include "engine/world.h"
#include "play/aiming_target.h"
#include "play/ballistics.h"

// The guide's demonstration: an arc from the launch place that sweeps from one cell to
// another and starts again, 0.8 s a sweep (two thirds of a second moving, then a rest
// on the target cell).
class LineAiming {
 public:
  static constexpr float gravity = -30;
  static constexpr int lineVecCnt = ballistics::kArcPoints;
  static constexpr float speed = 1.5f;
  static constexpr float kCycle = 1.2f;  // in units of timeUsed

  // `line` carries the demonstration's line strip (given the arc's look if it has none).
  LineAiming(eng::World& world, eng::Node& line, const eng::Node& firePoint, AimingTarget& aimingTarget);
  LineAiming(const LineAiming&) = delete;
  LineAiming& operator=(const LineAiming&) = delete;

  // Sweeps from cell fromIndex to cell toIndex (0 to 53); the marker is left on the
  // from cell. A cell outside the wall hides the demonstration instead.
  void Aiming(int fromIndex, int toIndex);
  void Hide();
  void DrawPath(std::span<const glm::vec3> posList);
  void ClearPath();

  // One frame (scaled seconds); subscribed to the world's frame.
  void Update(float dt);

  bool Visible() const { return visible; }
  float TimeUsed() const { return timeUsed; }
  eng::LineStrip& Strip() const;

 private:
  eng::Node& _line;
  const eng::Node& firePoint;
  AimingTarget& aimingTarget;
  std::array<glm::vec3, lineVecCnt> posList{};
  glm::vec3 from{0}, to{0};
  float timeUsed = 0;
  bool visible = false;
  eng::Subscription _update;
};
