/*
 * Turns a camera description into view and projection matrices and projects world points to pixels
 * with their product.
 */
#include "app/scene_camera.h"

#include <glm/gtc/matrix_transform.hpp>

SceneCamera SceneCamera::From(const CameraDraw& cam, float aspect) {
  SceneCamera c;
  c.position = cam.position;
  const glm::mat4 world = glm::rotate(glm::translate(glm::mat4(1.f), cam.position), glm::radians(cam.pitchDeg),
                                      glm::vec3(1, 0, 0));
  c.view = glm::inverse(world);
  c.proj = glm::perspectiveLH_NO(glm::radians(cam.fovDeg), aspect, cam.nearZ, cam.farZ);
  c.viewProj = c.proj * c.view;
  return c;
}

glm::vec3 SceneCamera::ToScreen(glm::vec3 world, glm::vec2 viewport) const {
  const glm::vec4 clip = viewProj * glm::vec4(world, 1.f);
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  // NDC y grows upward and pixel y downward, so ndc.y = 1 lands on 0. The third value is clip.w,
  // the distance along the view axis.
  return {(ndc.x * 0.5f + 0.5f) * viewport.x, (0.5f - ndc.y * 0.5f) * viewport.y, clip.w};
}
