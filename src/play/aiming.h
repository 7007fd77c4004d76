#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/node.h"
#include "play/aiming_target.h"
#include "play/ballistics.h"
#include "play/line_drawer.h"

// The arc calculator of the session: draws the arc from the launch place to the aim
// marker while the player aims, and gives the launch velocity for a target.
class Aiming {
 public:
  static constexpr int lineVecCnt = ballistics::kArcPoints;

  // Borrows all three; `firePoint` is read at every calculation (its place at that moment).
  Aiming(float gravity, LineDrawer& line, const eng::Node& firePoint, const AimingTarget& aimingTarget);

  // The launch velocity that carries a block from the fire point to `targetPos` (world).
  glm::vec3 Shooting(glm::vec3 targetPos);
  // Shows the arc (red when the shot is useless). A colour change of an arc already
  // shown waits for the next movement of the marker.
  void ShowPath(bool isNor);
  // Redraws the arc if it is shown and the marker has moved; called every frame.
  void UpdatePath();
  void ClearPath();

  const LaunchData& launchData() const { return _launchData; }
  bool Visible() const { return visibility; }
  bool IsNor() const { return isNor; }

 private:
  void _CalculateLaunchData(glm::vec3 targetPos);
  void _UpdateLine();

  float gravity;
  LineDrawer& line;
  const eng::Node& firePoint;
  const AimingTarget& aimingTarget;
  std::array<glm::vec3, lineVecCnt> posList{};
  LaunchData _launchData;
  bool visibility = false;
  bool isNor = true;
  // The aim position of the drawn arc; `drawn` false means nothing is drawn, so a
  // marker standing exactly where a cleared arc would be "cached" still gets its arc.
  glm::vec3 cachedTargetPos{0};
  bool drawn = false;
};
