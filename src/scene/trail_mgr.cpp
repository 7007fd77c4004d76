/*
 * Lends trails out for flights and gets them back through the flight's second callback. take()
 * prefers the trail that has been idle longest and clones the prefab only when the queue is empty.
 * A trail rejoins the queue after its tail has had time to fade, not on arrival.
 */
#include "scene/trail_mgr.h"

TrailMgr::TrailMgr(eng::Node& owner, const eng::Node& trailPrefab, eng::World& world)
    : _owner(owner), trailPrefab(trailPrefab), _world(world) {}

TrailEffect& TrailMgr::take() {
  if (!trailsQueue.empty()) {
    TrailEffect* te = trailsQueue.front();
    trailsQueue.pop_front();
    return *te;
  }
  eng::Node& node = _owner.AddChild(trailPrefab.Clone());
  _trails.push_back(std::make_unique<TrailEffect>(node, _world));
  return *_trails.back();
}

void TrailMgr::FlyTo(glm::vec3 from, glm::vec3 to, eng::Callback callback) {
  TrailEffect& te = take();
  // Capturing te by reference works because _trails holds pointers: growing the vector moves no
  // trail.
  te.FlyTo(
      from - kFromOffset, to,
      [callback = std::move(callback)] {
        if (callback) callback();
      },
      [this, &te] { trailsQueue.push_back(&te); });
}

std::unique_ptr<eng::Node> TrailMgr::CoinTrailPrefab() {
  auto prefab = std::make_unique<eng::Node>("coin_trail");
  eng::Trail trail;
  trail.time = 0.35f;
  trail.width = 0.12f;
  trail.gradient.keys = {{0.0f, {1.0f, 0.9f, 0.3f, 1.0f}}, {0.5f, {1.0f, 0.65f, 0.1f, 0.7f}}, {1.0f, {1.0f, 0.45f, 0.05f, 0.0f}}};
  prefab->drawable = trail;
  prefab->SetActive(false);
  return prefab;
}
