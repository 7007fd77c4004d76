/*
 * Orbits a camera in two stages: Update() turns key presses into a pose index, and FixedUpdate()
 * eases the camera towards that pose while isRotating is set. Start() must run first, as it
 * derives the poses, the height and the place to return to from the camera's position.
 */
#include "scene/trans_camera.h"

#include <cmath>

void TransCamera::Start() {
  const glm::vec3 pos = camera.WorldPosition();
  radius = std::abs(pos.z);
  height = std::abs(pos.y);
  vecH = {0, height, 0};
  oldPos = pos;
  oldRotate = camera.localRotation;
  // Offsets from the target, a quarter turn apart: a camera at z = -8 gives radius 8 and poses at
  // z -8, x 8, z 8 and x -8.
  poses = {glm::vec3{0, 0, -radius}, glm::vec3{radius, 0, 0}, glm::vec3{0, 0, radius}, glm::vec3{-radius, 0, 0}};
}

void TransCamera::Update(const Keys& pressed) {
  if (pressed.down) {
    camera.SetWorldPosition(oldPos);
    camera.localRotation = oldRotate;
    isRotating = false;
  }
  if (pressed.right) {
    ++index;
    isRotating = true;
  }
  if (pressed.left) {
    --index;
    isRotating = true;
  }
}

void TransCamera::FixedUpdate() {
  if (!isRotating) return;
  if (index >= 4) index = 0;
  if (index < 0) index = 3;
  const glm::vec3 center = target.WorldPosition();
  glm::vec3 flat = camera.WorldPosition() - center;
  flat.y = 0;
  // Covers a tenth of the remaining angle per step: 90 degrees left turns 9, then 8.1. The height
  // was zeroed above to keep the turn level; vecH restores it.
  const glm::vec3 offset = SlerpVector(flat, poses[static_cast<std::size_t>(index)], 0.1f);
  const glm::vec3 place = center + offset + vecH;
  camera.SetWorldPosition(place);
  camera.localRotation = LookRotation(center - place);
}

glm::vec3 SlerpVector(glm::vec3 from, glm::vec3 to, float t) {
  const float lenFrom = glm::length(from);
  const float lenTo = glm::length(to);
  const float len = lenFrom + (lenTo - lenFrom) * t;
  // A zero-length vector has no direction to turn, so blend linearly.
  if (lenFrom < 1e-6f || lenTo < 1e-6f) return from + (to - from) * t;
  const glm::vec3 a = from / lenFrom;
  const glm::vec3 b = to / lenTo;
  // Rounding can push the dot product just past 1, where acos gives NaN.
  const float angle = std::acos(glm::clamp(glm::dot(a, b), -1.0f, 1.0f));
  if (angle < 1e-5f) return glm::normalize(a + (b - a) * t) * len;
  // Opposite directions have no unique plane: turn about the vertical axis.
  glm::vec3 axis = glm::cross(a, b);
  if (glm::length(axis) < 1e-6f) axis = {0, 1, 0};
  const glm::quat turn = glm::angleAxis(angle * t, glm::normalize(axis));
  return (turn * a) * len;
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
  if (glm::length(forward) < 1e-6f) return {1, 0, 0, 0};
  const glm::vec3 f = glm::normalize(forward);
  glm::vec3 r = glm::cross(up, f);
  // Looking straight along `up` leaves no sideways direction, so z takes its place.
  if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3{0, 0, 1}, f);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  return glm::quat_cast(glm::mat3(r, u, f));
}
