#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/lifetime.h"
#include "scene/particles.h"

namespace eng {
class Node;
class World;
}  // namespace eng

// The big moments of a replay, played over its phases without holding any of them: a
// 2048, a 4096 and the clear-all flash over the wall, punch it and burst in sparks of
// the block's colour with a stronger sound; a bomb throws debris in the colours of
// what it removed. Positions are in the wall's frame.
class WallFx {
 public:
  enum class Moment { Made2048, Made4096, ClearAll };
  struct Removed {
    glm::vec3 at;
    int type;
  };
  static constexpr float kFlashTime = 0.4f;

  // The flash and the sparks go under `wallTrans`, which the punches move.
  WallFx(eng::World& world, eng::Node& wallTrans);
  ~WallFx();
  WallFx(const WallFx&) = delete;
  WallFx& operator=(const WallFx&) = delete;

  void Celebrate(Moment moment, glm::vec3 at);
  // A bomb at `centre` went off and took `removed`: a few pieces of each fly out.
  void Explode(glm::vec3 centre, const std::vector<Removed>& removed);

  const Particles& Sparks() const { return _sparks; }
  // The flash over the wall; inactive when none shows.
  const eng::Node& Flash() const { return *_flash; }

 private:
  void flash(glm::vec4 color, float peak);

  eng::World& _world;
  eng::Node& _wallTrans;
  eng::Node* _flash = nullptr;
  eng::LifeToken _flashLife;
  Particles _sparks;
};
