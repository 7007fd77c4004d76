#pragma once
// A headless scene for view tests: the engine's world on a manual clock and a root node.
#include <memory>

#include "engine/node.h"
#include "engine/world.h"
#include "ground/random.h"

struct Scene {
  explicit Scene(std::unique_ptr<IRandom> random = std::make_unique<SystemRandom>(7u))
      : world(nullptr, std::move(random)) {}

  eng::World world;
  eng::Node root{"root"};
  eng::TweenMgr& tweens = world.tweens;

  // Frames of 5 ms: fine enough to tell 0.44 s from 0.46 s.
  void Advance(double seconds) {
    world.Run(static_cast<float>(seconds), 0.005f);
  }
};
