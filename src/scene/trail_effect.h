#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/event.h"
#include "engine/node.h"
#include "engine/world.h"

// Flies a trail along a gentle curve from one world point to another, on unscaled
// time so that a coin still reaches the counter while the game is paused.
class TrailEffect {
 public:
  static constexpr const char* tag_flyto_pre = "t_te_flyto_";
  static constexpr float FLY_SPEED = 10;
  // Counter shared by all trails for their identifiers, kept within 0 to 999.
  static inline int index = 0;

  // `node` carries the trail drawable and belongs to the caller's tree.
  TrailEffect(eng::Node& node, eng::World& world);
  ~TrailEffect();
  TrailEffect(const TrailEffect&) = delete;
  TrailEffect& operator=(const TrailEffect&) = delete;

  // Once a frame (subscribed on creation): the tail shortens with the time scale, so a
  // paused game shows none.
  void Update();
  void FlyTo(glm::vec3 from, glm::vec3 to, eng::Callback arriveCallback, eng::Callback cacheCallback);

  const std::string& tag() const { return tag_flyto; }
  eng::Node& node() const { return _node; }

  // The inner control point of the flight's curve for a chosen side (+1 or -1).
  static glm::vec3 ControlPoint(glm::vec3 from, glm::vec3 to, int side);

 private:
  eng::Trail* trailRenderer() const { return _node.As<eng::Trail>(); }

  bool nodeGone() const { return _nodeLife.expired(); }

  eng::Node& _node;  // read only while _nodeLife lives: the caller's tree may drop it first
  eng::LifeToken _nodeLife;
  eng::World& _world;
  eng::Subscription _update;
  std::string tag_flyto;
  float originTime = 0;
  float lastTimeScale = 1;
  eng::Lifetime _life;  // binds this trail's flights: another trail may share its id
};
