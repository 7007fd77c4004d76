#include "engine/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/node.h"

namespace eng {
namespace {
// The scene's z points away from the viewer; GL's view space looks down -z.
const glm::mat4 kFlipZ = glm::scale(glm::mat4(1), glm::vec3(1, 1, -1));

glm::mat4 cameraWorld(const Node* node) {
  if (!node) return glm::mat4(1);
  // Position and rotation only: a scaled camera still sees the same picture.
  const glm::mat4 r = glm::mat4_cast(node->WorldRotation());
  return glm::translate(glm::mat4(1), node->WorldPosition()) * r;
}
}  // namespace

glm::mat4 Camera::View() const { return kFlipZ * glm::inverse(cameraWorld(node)); }

glm::mat4 Camera::Projection(glm::vec2 screen) const {
  const float aspect = screen.y > 0 ? screen.x / screen.y : 1;
  const glm::mat4 shift = glm::translate(glm::mat4(1), glm::vec3(0, lensShiftY, 0));
  return shift * glm::perspective(glm::radians(fovY), aspect, nearPlane, farPlane);
}

glm::vec3 Camera::WorldToScreen(glm::vec3 world, glm::vec2 screen) const {
  const glm::vec4 view = View() * glm::vec4(world, 1);
  const glm::vec4 clip = Projection(screen) * view;
  // A point level with the camera has no projection, and dividing by zero must be avoided.
  if (clip.w == 0) return {0, 0, 0};
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  // Negating view z gives the distance ScreenToWorld expects; it is negative for a point behind
  // the camera.
  return {(ndc.x + 1) * 0.5f * screen.x, (ndc.y + 1) * 0.5f * screen.y, -view.z};
}

glm::vec3 Camera::ScreenToWorld(glm::vec3 sp, glm::vec2 screen) const {
  const float depth = sp.z;
  const glm::vec2 ndc{sp.x / screen.x * 2 - 1, sp.y / screen.y * 2 - 1 - lensShiftY};
  const float tanHalf = std::tan(glm::radians(fovY) * 0.5f);
  const float aspect = screen.y > 0 ? screen.x / screen.y : 1;
  const glm::vec3 local{ndc.x * tanHalf * aspect * depth, ndc.y * tanHalf * depth, depth};
  return glm::vec3(cameraWorld(node) * glm::vec4(local, 1));
}

}  // namespace eng
