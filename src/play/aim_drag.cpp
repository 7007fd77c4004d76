#include "play/aim_drag.h"

#include <cmath>

#include "rules/xm_utils.h"

std::optional<glm::vec3> WallPointAt(glm::vec2 pixels, const WallView& view) {
  if (!(view.screen.x > 0 && view.screen.y > 0)) return std::nullopt;
  // The ray through the pixel, as two points at different depths, in the wall's frame.
  const glm::vec3 a = view.wallTrans.InverseTransformPoint(view.camera.ScreenToWorld({pixels, 1}, view.screen));
  const glm::vec3 b = view.wallTrans.InverseTransformPoint(view.camera.ScreenToWorld({pixels, 2}, view.screen));
  const glm::vec3 dir = b - a;
  if (!(std::abs(dir.z) > 1e-6f)) return std::nullopt;
  const glm::vec3 hit = a - dir * (a.z / dir.z);
  if (!std::isfinite(hit.x) || !std::isfinite(hit.y)) return std::nullopt;
  return glm::vec3(hit.x, hit.y, 0);
}

glm::vec2 ScreenPointOf(glm::vec3 wallPoint, const WallView& view) {
  return glm::vec2(view.camera.WorldToScreen(view.wallTrans.TransformPoint(wallPoint), view.screen));
}

glm::vec3 DragStep(glm::vec3 logicPos, glm::vec2 nowScreenPos, glm::vec2 lastScreenPos, const WallView& view) {
  constexpr float kPixelsPerUnit = 100;
  glm::vec2 step = (nowScreenPos - lastScreenPos) / kPixelsPerUnit;
  const auto now = WallPointAt(nowScreenPos, view), last = WallPointAt(lastScreenPos, view);
  if (now && last) step = glm::vec2(*now - *last);
  return XMUtils::ClampToValidArea(logicPos + glm::vec3(step, 0), false);
}
