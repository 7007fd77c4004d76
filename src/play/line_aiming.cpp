/*
 * Animates the aiming arc for the guide. Aiming turns two cells into end positions and restarts
 * the clock; from then on the world's frame event drives Update, which picks a point between them,
 * computes a shot at it and rewrites the strip's points. Hide stops this by clearing the flag that
 * Update tests first.
 */
#include "play/line_aiming.h"

#include <algorithm>

#include "ground/logger.h"
#include "play/line_drawer.h"
#include "play/slerp.h"
#include "rules/def.h"
#include "rules/xm_utils.h"

namespace {

glm::vec3 cellCentre(int index) {
  const Vector2Int c = XMUtils::index2ColRow(index);
  return {CellCenterX(c.x), CellCenterY(c.y), 0};
}

}  // namespace

LineAiming::LineAiming(eng::World& world, eng::Node& line, const eng::Node& firePoint, AimingTarget& aimingTarget)
    : _line(line), firePoint(firePoint), aimingTarget(aimingTarget) {
  if (!_line.As<eng::LineStrip>()) _line.drawable = LineDrawer::Style();
  _update = world.OnUpdate.Subscribe([this](float dt, float) { Update(dt); });
}

eng::LineStrip& LineAiming::Strip() const {
  // If the node's drawable no longer holds a strip, a new one is put in its place, so callers
  // always get a valid reference.
  if (auto* s = _line.As<eng::LineStrip>()) return *s;
  return _line.drawable.emplace<eng::LineStrip>(LineDrawer::Style());
}

void LineAiming::Aiming(int fromIndex, int toIndex) {
  if (fromIndex < 0 || fromIndex >= Def::GRID_SIZE || toIndex < 0 || toIndex >= Def::GRID_SIZE) {
    Logger::LogErrorFormat("LineAiming.Aiming cells {0} -> {1} outside the wall", fromIndex, toIndex);
    Hide();
    return;
  }
  const glm::vec3 nearer{0, 0, -0.05f};
  // The marker does the conversion: each _GuideRealPos call is followed by a read of AimingPos.
  // The from cell goes second because the marker stays where it was put last.
  aimingTarget._GuideRealPos(cellCentre(toIndex));
  to = aimingTarget.AimingPos() + nearer;
  aimingTarget._GuideRealPos(cellCentre(fromIndex));
  from = aimingTarget.AimingPos() + nearer;
  timeUsed = 0;
  visible = true;
}

void LineAiming::Hide() {
  visible = false;
  ClearPath();
}

void LineAiming::Update(float dt) {
  if (!visible || from == to) return;
  timeUsed += dt * speed;
  if (timeUsed >= kCycle) timeUsed = 0;
  // The clock runs to 1.2 but the sweep is capped at 1. At 60 frames a second each frame adds
  // 0.025, so about 40 frames move and 8 rest on the target.
  const glm::vec3 p = SlerpPositions(from, to, std::min(timeUsed, 1.0f));
  // Read anew each frame, so the arc follows the launch place if it moves.
  const glm::vec3 start = firePoint.WorldPosition();
  ballistics::ArcPoints(start, ballistics::Calculate(start, p, gravity), gravity, posList);
  DrawPath(posList);
}

void LineAiming::DrawPath(std::span<const glm::vec3> points) { Strip().points.assign(points.begin(), points.end()); }

void LineAiming::ClearPath() { Strip().points.clear(); }
