#pragma once
// A headless game screen for play tests: the engine's world on a manual clock with a
// current screen, so the physics steps its root, and the game's gravity.
#include <memory>

#include "engine/screen.h"
#include "engine/world.h"
#include "ground/random.h"
#include "play/game_layout.h"

struct PlayScene {
  eng::World world{nullptr, std::make_unique<SystemRandom>(7u)};
  eng::Screen* screen = nullptr;

  PlayScene() {
    world.screens.Register("Play", [](eng::World& w) { return std::make_unique<eng::Screen>(w); });
    world.screens.Load("Play");
    world.Frame(0);
    screen = world.screens.Current();
    world.physics.gravity = {0, game_layout::kGravity, 0};
  }
  ~PlayScene() { world.screens.Clear(); }

  eng::Node& root() { return screen->Root(); }
  // Frames of 5 ms: fine enough to tell 0.25 s from 0.26 s.
  void Advance(double seconds, float step = 0.005f) { world.Run(static_cast<float>(seconds), step); }
};
