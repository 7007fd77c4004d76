#pragma once
#include <glm/glm.hpp>

#include "render/draw_list.h"

// The camera as the passes use it.
struct SceneCamera {
  glm::mat4 viewProj{1.f};
  glm::vec3 position{0.f};

  static SceneCamera From(const CameraDraw& cam) { return {cam.proj * cam.view, cam.eye}; }
};
