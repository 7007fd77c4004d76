#pragma once
#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/node.h"

// Development aid: the arrow keys orbit the camera around a target at its start height.
// Right and Left step through four poses, Down puts the camera back where it started.
class TransCamera {
 public:
  struct Keys {
    bool down = false;
    bool right = false;
    bool left = false;
  };

  TransCamera(eng::Node& camera, eng::Node& target) : camera(camera), target(target) {}

  void Start();
  void Update(const Keys& pressed);  // once a frame, with the keys pressed this frame
  void FixedUpdate();                // once a physics step

  eng::Node& camera;
  eng::Node& target;
  std::array<glm::vec3, 4> poses{};
  float height = 0;
  float radius = 0;
  glm::vec3 vecH{0};
  int index = 0;
  glm::vec3 oldPos{0};
  glm::quat oldRotate{1, 0, 0, 0};
  bool isRotating = false;
};

// Spherical interpolation of two vectors: the direction turns by angle, the length blends.
glm::vec3 SlerpVector(glm::vec3 from, glm::vec3 to, float t);
// The rotation that turns local +z towards `forward`, keeping `up` as close as it can.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});
