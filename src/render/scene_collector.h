#pragma once
#include <glm/glm.hpp>

#include "render/draw_list.h"

namespace eng {
class Screen;
class Canvas;
}  // namespace eng

// Turns a screen's nodes and widgets into draw data, once per frame. Inactive nodes
// and widgets are skipped with everything under them.
void CollectScene(eng::Screen& screen, glm::vec2 drawableSize, DrawList& out);
void CollectUi(const eng::Canvas& canvas, glm::vec2 drawableSize, DrawList& out);
// What the canvas may show, hidden widgets (closed dialogs) too, to be made ready when a
// screen loads (Renderer::Prepare): each label with what it may show later, and each
// picture, with the other pictures it may show at its place.
void CollectUiAhead(const eng::Canvas& canvas, glm::vec2 drawableSize, std::vector<UiDraw>& out);
