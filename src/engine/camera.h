#pragma once
#include <glm/glm.hpp>

#include "engine/drawable.h"

namespace eng {

class Node;

// A perspective camera placed by a node; it looks along the node's +z with +y up.
// Screen points are pixels from the bottom-left corner; their z is the distance in
// front of the camera.
struct Camera {
  Node* node = nullptr;
  float fovY = 60;  // degrees, vertical
  // Moves the picture up by this much of the half height (a shifted lens: the view's
  // centre leaves the screen's centre, the perspective stays the camera's).
  float lensShiftY = 0;
  float nearPlane = 0.3f;
  float farPlane = 1000;
  Color clearColor{0.1f, 0.1f, 0.12f, 1};

  glm::mat4 View() const;  // right-handed GL view (looks along -z in view space)
  glm::mat4 Projection(glm::vec2 screen) const;
  glm::vec3 WorldToScreen(glm::vec3 world, glm::vec2 screen) const;
  glm::vec3 ScreenToWorld(glm::vec3 screenPoint, glm::vec2 screen) const;
};

}  // namespace eng
