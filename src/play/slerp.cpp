/*
 * Turns one position vector towards another while its length changes separately: from (1, 0, 0) to
 * (0, 3, 0) at t = 0.5 the turn is 45 of 90 degrees, the length 2 and the result about (1.41,
 * 1.41, 0).
 */
#include "play/slerp.h"

#include <cmath>

glm::vec3 SlerpPositions(glm::vec3 from, glm::vec3 to, float t) {
  const float la = glm::length(from), lb = glm::length(to);
  const glm::vec3 straight = from + (to - from) * t;
  if (!(la > 1e-6f) || !(lb > 1e-6f)) return straight;
  const glm::vec3 a = from / la, b = to / lb;
  // Rounding can push the dot product just past 1, where acos would give NaN.
  const float cosAngle = glm::clamp(glm::dot(a, b), -1.0f, 1.0f);
  const float angle = std::acos(cosAngle);
  const float sinAngle = std::sin(angle);
  // Parallel: nothing to turn; opposite: no plane to turn in.
  if (sinAngle < 1e-5f) return straight;
  const glm::vec3 dir = (std::sin((1 - t) * angle) * a + std::sin(t * angle) * b) / sinAngle;
  return dir * (la + (lb - la) * t);
}
