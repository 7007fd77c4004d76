#pragma once
#include <deque>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/event.h"
#include "engine/node.h"
#include "engine/world.h"
#include "scene/trail_effect.h"

// Pool of coin trails: a new trail object is made only while every existing one flies.
class TrailMgr {
 public:
  // Start of a flight moves towards the player by just over half a block, so the trail
  // is seen in front of the block it leaves.
  static constexpr glm::vec3 kFromOffset{0, 0, 0.24499999f};

  // Trails are cloned from `trailPrefab` under `owner`.
  TrailMgr(eng::Node& owner, const eng::Node& trailPrefab, eng::World& world);

  void FlyTo(glm::vec3 from, glm::vec3 to, eng::Callback callback = {});

  // The coin trail of the game screen: a short gold tail that fades to clear; hidden
  // until it flies.
  static std::unique_ptr<eng::Node> CoinTrailPrefab();

  std::size_t TrailCount() const { return _trails.size(); }
  std::size_t IdleCount() const { return trailsQueue.size(); }

 private:
  TrailEffect& take();

  eng::Node& _owner;
  const eng::Node& trailPrefab;
  eng::World& _world;
  std::vector<std::unique_ptr<TrailEffect>> _trails;  // every trail made, idle or flying
  std::deque<TrailEffect*> trailsQueue;               // idle ones, oldest first
};
