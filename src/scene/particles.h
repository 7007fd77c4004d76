#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <random>
#include <vector>

#include "engine/drawable.h"
#include "engine/event.h"
#include "engine/lifetime.h"

namespace eng {
class Node;
class World;
}  // namespace eng

// Small cubes that burst from a point, fly, tumble and shrink away: the sparks of a big
// merge, a bomb's debris. A fixed pool under one node, moved on real time (they finish
// under a dialog that pauses the game) and in that node's frame, so they shake with it.
// They draw their own randomness: the game's seeded draws are never touched.
class Particles {
 public:
  static constexpr int kPool = 96;

  struct Burst {
    glm::vec3 from{0};            // in the owner node's frame
    eng::Color color{1, 1, 1, 1};
    int count = 12;
    float speed = 3;              // units a second, outwards in the node's xy plane
    float towards = 1.5f;         // extra speed along -z (towards the camera)
    glm::vec2 away{0};            // a push of them all (from a bomb's centre)
    float size = 0.09f;
    float life = 0.7f;            // seconds, each a little more or less
  };

  Particles(eng::World& world, eng::Node& owner);
  ~Particles();
  Particles(const Particles&) = delete;
  Particles& operator=(const Particles&) = delete;

  void Emit(const Burst& burst);
  // How many are in flight.
  int Live() const;
  // Ends every flight at once.
  void Clear();

 private:
  struct One {
    eng::Node* node = nullptr;
    glm::vec3 velocity{0};
    glm::vec3 spin{0};   // degrees a second
    glm::vec3 euler{0};
    float size = 0;
    float age = 0;
    float life = 0;
  };
  void update(float dt);
  One& take();

  eng::Node& _root;
  eng::LifeToken _rootLife;
  std::vector<One> _all;
  std::size_t _next = 0;  // where a full pool takes one again
  std::minstd_rand _random{20250117u};
  eng::Subscription _frames;
};
