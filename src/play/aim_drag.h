#pragma once
#include <glm/glm.hpp>

#include "engine/canvas.h"

// One drag step of the aim: the finger's movement since the last frame, measured in
// canvas units (1080 across whatever the screen), moves the aim by one world unit per
// kDragUnitsPerWorldUnit, from the marker's actual place, held to the aimable area. So
// a desktop window and a phone feel the same.
inline constexpr float kDragUnitsPerWorldUnit = 100;

glm::vec3 DragStep(glm::vec3 realPos, glm::vec2 nowScreenPos, glm::vec2 lastScreenPos, const eng::Canvas& canvas);
