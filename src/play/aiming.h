#pragma once
#include <array>
#include <functional>

#include <glm/glm.hpp>

#include "engine/node.h"
#include "play/ballistics.h"
#include "play/line_drawer.h"

// The arc calculator of the session: draws the arc from the launch place to where the
// shot will go while the player aims, and gives the launch velocity for a target.
class Aiming {
 public:
  static constexpr int lineVecCnt = ballistics::kArcPoints;
  // Where the arc ends, in world space: the place the launch will aim at.
  using TargetSource = std::function<glm::vec3()>;

  // Borrows the line and the fire point; `firePoint` is read at every calculation (its
  // place at that moment), `target` at every drawing.
  Aiming(float gravity, LineDrawer& line, const eng::Node& firePoint, TargetSource target);

  // The launch velocity that carries a block from the fire point to `targetPos` (world).
  glm::vec3 Shooting(glm::vec3 targetPos);
  // Shows the arc (red when the shot is useless). A colour change of an arc already
  // shown waits for the next movement of its target.
  void ShowPath(bool isNor);
  // Redraws the arc if it is shown and its target has moved; called every frame.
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
  TargetSource target;
  std::array<glm::vec3, lineVecCnt> posList{};
  LaunchData _launchData;
  bool visibility = false;
  bool isNor = true;
  // The target of the drawn arc; `drawn` false means nothing is drawn, so a target
  // standing exactly where a cleared arc would be "cached" still gets its arc.
  glm::vec3 cachedTargetPos{0};
  bool drawn = false;
};
