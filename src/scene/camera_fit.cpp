#include "scene/camera_fit.h"

#include <algorithm>
#include <cmath>

namespace {

// The points as seen from the camera: tangents of their angles off its axis.
struct Spread {
  float lowY = 0, highY = 0, wideX = 0;
  bool ok = false;
};

Spread spread(const eng::Camera& camera, std::span<const glm::vec3> points) {
  Spread s;
  const glm::mat4 view = camera.View();
  bool first = true;
  for (const glm::vec3& p : points) {
    const glm::vec4 v = view * glm::vec4(p, 1);
    const float depth = -v.z;
    if (!(depth > camera.nearPlane)) return {};
    const float ty = v.y / depth, tx = std::abs(v.x / depth);
    s.lowY = first ? ty : std::min(s.lowY, ty);
    s.highY = first ? ty : std::max(s.highY, ty);
    s.wideX = first ? tx : std::max(s.wideX, tx);
    first = false;
  }
  s.ok = !first && s.highY > s.lowY;
  return s;
}

}  // namespace

CameraLens FitLens(const eng::Camera& camera, std::span<const glm::vec3> points, glm::vec2 screen, eng::Rect area,
                   float margin) {
  const CameraLens own{camera.fovY, camera.lensShiftY};
  const Spread s = spread(camera, points);
  if (!s.ok || screen.x <= 0 || screen.y <= 0) return own;
  // The area's edges in normalised device units, margins taken off.
  const float top = 2 * (area.max.y - margin) / screen.y - 1;
  const float bottom = 2 * (area.min.y + margin) / screen.y - 1;
  const float half = std::min(screen.x / 2 - (area.min.x + margin), (area.max.x - margin) - screen.x / 2);
  if (top <= bottom || half <= 0) return own;
  // ndc y = f * tan + shift, ndc x = f * tan / aspect, f = 1 / tan(fovY / 2).
  const float aspect = screen.x / screen.y;
  const float tall = (top - bottom) / (s.highY - s.lowY);
  const float wide = s.wideX > 0 ? (2 * half / screen.x) * aspect / s.wideX : tall;
  const float f = std::min(tall, wide);
  if (!(f > 0) || !std::isfinite(f)) return own;
  CameraLens lens;
  lens.fovY = glm::degrees(2 * std::atan(1 / f));
  lens.lensShiftY = (top + bottom) / 2 - f * (s.highY + s.lowY) / 2;
  return lens;
}

eng::Rect CoveredRect(const eng::Camera& camera, std::span<const glm::vec3> points, glm::vec2 screen) {
  eng::Rect r;
  bool first = true;
  for (const glm::vec3& p : points) {
    const glm::vec2 at = glm::vec2(camera.WorldToScreen(p, screen));
    r.min = first ? at : glm::min(r.min, at);
    r.max = first ? at : glm::max(r.max, at);
    first = false;
  }
  return r;
}
