#include "play/aiming.h"

#include <utility>

#include <glm/gtx/norm.hpp>

Aiming::Aiming(float gravity, LineDrawer& line, const eng::Node& firePoint, TargetSource target)
    : gravity(gravity), line(line), firePoint(firePoint), target(std::move(target)) {}

void Aiming::_CalculateLaunchData(glm::vec3 targetPos) {
  _launchData = ballistics::Calculate(firePoint.WorldPosition(), targetPos, gravity);
}

glm::vec3 Aiming::Shooting(glm::vec3 targetPos) {
  _CalculateLaunchData(targetPos);
  return _launchData.initialVelocity;
}

void Aiming::_UpdateLine() {
  if (!target) return;
  const glm::vec3 a = target();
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
