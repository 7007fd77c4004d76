#include "desktop/viewport.h"

#include <algorithm>
#include <cmath>

ViewRect FitPortrait(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  const float aspect = float(width) / float(height);
  if (aspect > kWidestAspect) {
    const int w = std::max(1, int(std::lround(float(height) * kWidestAspect)));
    return {(width - w) / 2, 0, w, height};
  }
  if (aspect < kNarrowestAspect) {
    const int h = std::max(1, int(std::lround(float(width) / kNarrowestAspect)));
    return {0, (height - h) / 2, width, h};
  }
  return {0, 0, width, height};
}

std::optional<glm::vec2> ToView(const ViewRect& view, glm::vec2 p) {
  const glm::vec2 local = p - glm::vec2(float(view.x), float(view.y));
  // NaN fails every comparison and is refused with the bars.
  if (!(local.x >= 0 && local.y >= 0 && local.x < float(view.w) && local.y < float(view.h))) return std::nullopt;
  return local;
}

glm::vec2 ClampToView(const ViewRect& view, glm::vec2 p) {
  const glm::vec2 local = p - glm::vec2(float(view.x), float(view.y));
  const glm::vec2 far(std::max(0.f, float(view.w) - 1), std::max(0.f, float(view.h) - 1));
  if (std::isnan(local.x) || std::isnan(local.y)) return far * 0.5f;
  return glm::clamp(local, glm::vec2(0), far);
}
