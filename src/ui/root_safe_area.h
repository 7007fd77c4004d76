#pragma once
#include "engine/event.h"

namespace eng {
class Widget;
class World;
}  // namespace eng

// Fits the HUD's root into the screen's safe area (away from cut-outs and rounded
// corners): at creation and again whenever the screen changes size.
class RootSafeArea {
 public:
  RootSafeArea(eng::World& world, eng::Widget& root);
  void SetSafeArea();

 private:
  eng::Widget& _root;
  eng::Subscription _resize;
};
