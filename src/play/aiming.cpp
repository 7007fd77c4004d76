/*
 * Solves the launch from the fire point to a target and draws the matching arc while it is
 * visible. Shooting and the drawing share _launchData, so launchData() returns whichever solution
 * was computed last.
 */
#include "play/aiming.h"

#include <glm/gtx/norm.hpp>

Aiming::Aiming(float gravity, LineDrawer& line, const eng::Node& firePoint, const AimingTarget& aimingTarget)
    : gravity(gravity), line(line), firePoint(firePoint), aimingTarget(aimingTarget) {}

void Aiming::_CalculateLaunchData(glm::vec3 targetPos) {
  _launchData = ballistics::Calculate(firePoint.WorldPosition(), targetPos, gravity);
}

glm::vec3 Aiming::Shooting(glm::vec3 targetPos) {
  _CalculateLaunchData(targetPos);
  return _launchData.initialVelocity;
}

void Aiming::_UpdateLine() {
  const glm::vec3 a = aimingTarget.AimingPos();
  // Compares squared distance: a shift under 0.00001 units counts as standing still.
  if (drawn && glm::distance2(a, cachedTargetPos) < 1e-10f) return;
  cachedTargetPos = a;
  drawn = true;
  _CalculateLaunchData(a);
  ballistics::ArcPoints(firePoint.WorldPosition(), _launchData, gravity, posList);
  line.DrawPath(posList, isNor);
}

void Aiming::ShowPath(bool nor) {
  isNor = nor;
  if (visibility) return;
  visibility = true;
  _UpdateLine();
}

void Aiming::UpdatePath() {
  if (visibility) _UpdateLine();
}

// Resetting drawn makes the next ShowPath redraw even at the same spot.
void Aiming::ClearPath() {
  visibility = false;
  drawn = false;
  cachedTargetPos = {0, 0, 0};
  line.ClearPath();
}
