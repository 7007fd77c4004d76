#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/event.h"
#include "engine/lifetime.h"

namespace eng {

class Node;

// The small physics of the game: bodies fly ballistically under the world gravity in
// fixed steps of scaled time, and a body's box reports the first touch of any other box.
// Bodies and boxes are found by walking the scene from the root each step.
class Physics {
 public:
  glm::vec3 gravity{0, -9.81f, 0};
  float fixedDeltaTime = 0.02f;
  int maxStepsPerFrame = 8;  // a long stall drops time instead of stepping for ever

  // Raised at the start of every fixed step with its length (per-step game work such as
  // a camera glide).
  Event<float> OnFixedUpdate;

  // Adds a frame's scaled time and runs the fixed steps that became due.
  void Simulate(Node& root, float scaledDelta);
  // One step of `dt` seconds.
  void Step(Node& root, float dt);

 private:
  float _accumulator = 0;
  // Pairs (body, other) touching after the last step.
  struct Pair {
    const Node* body;
    const Node* other;
    LifeToken bodyLife, otherLife;
  };
  std::vector<Pair> _touching;
  bool touching(const Node* body, const Node* other) const;
  void setTouching(Node* body, Node* other, bool on);
};

}  // namespace eng
