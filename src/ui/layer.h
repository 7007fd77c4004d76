#pragma once
#include <glm/glm.hpp>

#include "engine/event.h"
#include "engine/lifetime.h"

namespace eng {
class Widget;
class World;
}  // namespace eng

// The base of every dialog and layer of the HUD. The HUD's root sits inside the safe
// area; a layer stretches its background picture back out over the unsafe margins, so
// the dimmed backdrop covers the whole screen while the content stays clear of
// cut-outs. The step runs at creation and again whenever the screen changes size.
class Layer {
 public:
  // The layer owns `root`; its background is the child "bg" (if any), stretched over
  // it. `designWidth` is the UI's reference width (GameUI::DesignSize).
  Layer(eng::World& world, eng::Widget& root, float designWidth);
  virtual ~Layer();
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  eng::Widget& Root() const { return _root; }
  float bottomY() const { return _bottomY; }
  float topY() const { return _topY; }

  // The inset step (done at creation and on every size change).
  void Inset();

 protected:
  eng::World& _world;

 private:
  eng::Widget& _root;
  eng::LifeToken _rootLife;
  eng::Widget* _bgImage;
  float _designWidth;
  glm::vec2 _bgOffsetMin{0}, _bgOffsetMax{0};  // the background's own offsets
  float _bottomY = 0;
  float _topY = 0;
  eng::Subscription _resize;
};
