#pragma once
#include <glm/glm.hpp>

#include <string>
#include <string_view>

#include "engine/canvas.h"

// Where a scripted click on a widget lands: the centre of its on-screen rectangle in
// canvas pixels (origin bottom left), or why a finger could not press it there.
struct ClickTarget {
  glm::vec2 centre{0};
  std::string error;  // empty when the widget can be clicked
  bool ok() const { return error.empty(); }
};

// `path` is widget names below the canvas root joined by '/'. Refused: a missing or
// hidden widget, a disabled button (its own or the one it belongs to), and a widget
// another one covers at its centre (a real finger would press that one instead).
ClickTarget LocateClickTarget(eng::Canvas& canvas, std::string_view path);
