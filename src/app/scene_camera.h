#pragma once
#include <glm/glm.hpp>

#include "app/draw_list.h"

// The scene is laid out left-handed (+z away from the player, +y up, a positive pitch
// looks down), so the projection maps +z forward.
struct SceneCamera {
  glm::mat4 view{1.f};
  glm::mat4 proj{1.f};
  glm::mat4 viewProj{1.f};
  glm::vec3 position{0.f};

  static SceneCamera From(const CameraDraw& cam, float aspect);
  // World point to drawable pixels (origin top left); z is the view depth.
  glm::vec3 ToScreen(glm::vec3 world, glm::vec2 viewport) const;
};
