#pragma once
#include <span>

#include <glm/glm.hpp>

#include "engine/camera.h"
#include "engine/widget.h"

// Fits what a camera shows of some points into a rectangle of the screen without moving
// the camera: its field of view zooms and its lens shifts the picture up or down. The
// perspective stays the camera's, so the fitted picture is the unfitted one, cropped or
// widened, at any aspect of the screen.
struct CameraLens {
  float fovY = 0;        // degrees, vertical
  float lensShiftY = 0;  // as eng::Camera::lensShiftY
};

// The lens that shows every point inside `area` (pixels of `screen`, origin bottom left),
// `margin` pixels clear of its edges, as large as the area allows. Sideways the picture
// stays centred on the screen, so the area's narrower half counts; up and down it is
// centred in the area. Where nothing fits (an empty area, a point behind the camera) the
// camera's own lens is kept.
CameraLens FitLens(const eng::Camera& camera, std::span<const glm::vec3> points, glm::vec2 screen, eng::Rect area,
                   float margin);

// The pixels the points cover through the camera (origin bottom left).
eng::Rect CoveredRect(const eng::Camera& camera, std::span<const glm::vec3> points, glm::vec2 screen);
