#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "engine/camera.h"
#include "engine/node.h"

// How the screen shows the wall: the camera, the wall's frame and the screen's size in
// pixels. Borrowed; read afresh at every drag step, so a resized window or a moved camera
// is followed at once.
struct WallView {
  const eng::Camera& camera;
  const eng::Node& wallTrans;
  glm::vec2 screen;
};

// The point of the wall's plane (z 0 in its frame) that the screen shows at `pixels`
// (from the bottom left), in the wall's frame; none when the view cannot see the plane
// there (no screen size yet, a ray along the plane).
std::optional<glm::vec3> WallPointAt(glm::vec2 pixels, const WallView& view);
// Where a point of the wall's frame is on the screen, in pixels from the bottom left.
glm::vec2 ScreenPointOf(glm::vec3 wallPoint, const WallView& view);

// One drag step of the aim: the finger's movement since the last frame moves the aim as
// far over the wall as the finger moved over the wall's picture, so the aim keeps to the
// finger on any screen and layout (and a lesson's hand shows the very drag to make).
// Taken from the aim's logical place, so no travel is lost however the moves come, and
// held to the aimable area. A view that cannot see the wall counts 100 pixels per unit.
glm::vec3 DragStep(glm::vec3 logicPos, glm::vec2 nowScreenPos, glm::vec2 lastScreenPos, const WallView& view);
