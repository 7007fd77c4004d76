#include "play/aim_drag.h"

#include "rules/xm_utils.h"

glm::vec3 DragStep(glm::vec3 realPos, glm::vec2 nowScreenPos, glm::vec2 lastScreenPos, const eng::Canvas& canvas) {
  const glm::vec2 pixels = nowScreenPos - lastScreenPos;
  // A canvas without a size yet has no unit: count pixels then.
  const glm::vec2 units = canvas.PixelsPerUnit() > 0 ? canvas.PixelsToUnits(pixels) : pixels;
  const glm::vec2 step = units / kDragUnitsPerWorldUnit;
  return XMUtils::ClampToValidArea(realPos + glm::vec3(step.x, step.y, 0), false);
}
