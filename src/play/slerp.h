#pragma once
#include <glm/glm.hpp>

// Spherical interpolation of two positions taken as vectors from the origin: the
// direction turns at a constant angular rate and the length goes linearly. When no
// turn is defined (a zero vector, or two opposite directions) it falls back to the
// straight line, so the result is always finite for finite input.
glm::vec3 SlerpPositions(glm::vec3 from, glm::vec3 to, float t);
