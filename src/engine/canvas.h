#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "engine/widget.h"

namespace eng {

// The UI root. The design resolution (1080 x 1920 by default) is matched by width: one
// UI unit is screenWidth / 1080 pixels, and the canvas is as tall as the screen allows.
class Canvas {
 public:
  explicit Canvas(glm::vec2 referenceResolution = {1080, 1920});

  Widget& Root() { return _root; }
  const Widget& Root() const { return _root; }
  glm::vec2 ReferenceResolution() const { return _reference; }

  void SetScreenSize(glm::vec2 pixels);
  glm::vec2 ScreenSize() const { return _screen; }
  float PixelsPerUnit() const;
  glm::vec2 SizeInUnits() const;  // the root rectangle
  glm::vec2 UnitsToPixels(glm::vec2 units) const { return units * PixelsPerUnit(); }
  glm::vec2 PixelsToUnits(glm::vec2 px) const { return px / PixelsPerUnit(); }

  // Every active widget in draw order (parents before children, siblings in order) with
  // its rectangle on screen in pixels and its alpha multiplied down the tree.
  using Visitor = std::function<void(const Widget&, const Rect& screenRect, float alpha)>;
  void Visit(const Visitor& visit) const;
  // Every widget, active or not (a hidden dialog where it would show), in the same
  // order: what the screen may show, to be made ready when it loads.
  void VisitAll(const Visitor& visit) const;
  // The same with the animation scale multiplied down the tree (for label sizes).
  struct Item {
    const Widget& widget;
    Rect screenRect;
    float alpha;
    glm::vec2 scale;
  };
  void VisitItems(const std::function<void(const Item&)>& visit) const;
  // The on-screen rectangle of one widget (pixels); empty for an inactive one.
  Rect ScreenRect(const Widget& widget) const;

  // The topmost active widget that catches touches at `pixels`, or none.
  Widget* HitTest(glm::vec2 pixels);
  bool IsOverUi(glm::vec2 pixels) { return HitTest(pixels) != nullptr; }

  // Pointer input for buttons: a click is a press and release on the same button.
  void PointerDown(glm::vec2 pixels);
  void PointerUp(glm::vec2 pixels);
  // The pointer was taken away (focus lost): the pressed button is let go unclicked.
  void PointerCancel();

 private:
  void visit(const Visitor& visit, bool all) const;
  glm::vec2 _reference;
  glm::vec2 _screen;
  Widget _root{"Canvas"};
  LifeToken _pressed;
  Widget* _pressedWidget = nullptr;
};

}  // namespace eng
