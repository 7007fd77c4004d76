#pragma once
#include <glm/glm.hpp>

#include <optional>

// The part of the window the game draws in: a portrait phone shape. A window wider
// than 3:4 gets bars at the sides, one taller than 9:21 bars at the top and bottom, so
// the wall and the UI keep the proportions they were laid out for.
struct ViewRect {
  int x = 0, y = 0;  // drawable pixels, origin top left
  int w = 0, h = 0;
  bool operator==(const ViewRect&) const = default;
  glm::vec2 size() const { return {float(w), float(h)}; }
};

inline constexpr float kNarrowestAspect = 9.f / 21.f;  // width / height
inline constexpr float kWidestAspect = 3.f / 4.f;

// The centred view for a drawable of width x height pixels (a zero size gives zero).
ViewRect FitPortrait(int width, int height);
// A window point in view pixels, or nothing when it lies on a bar.
std::optional<glm::vec2> ToView(const ViewRect& view, glm::vec2 windowPoint);
// A window point in view pixels, pulled onto the view's edge when it lies on a bar.
glm::vec2 ClampToView(const ViewRect& view, glm::vec2 windowPoint);
