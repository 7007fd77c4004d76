#pragma once

namespace eng {
struct Label;
class Widget;
}  // namespace eng

// The start-up screen's picture: a backdrop that is there from the first frame, the
// logo (four blocks on their way to merge) that fades in and out, and a line for the
// one thing the splash may have to say (that the game could not be loaded).
struct Splash {
  eng::Widget* backdrop = nullptr;
  eng::Widget* content = nullptr;  // what the fades animate
  eng::Label* message = nullptr;   // empty until there is something to say
};

// Builds the picture under `root` (the canvas root). Only shapes are drawn before the
// content is switched on, so the first frame needs no font.
Splash BuildSplash(eng::Widget& root);
