/*
 * Flies trail effects from a pool that grows on demand: FlyTo takes a waiting effect or clones a
 * new one, and the last callback it hands over puts the effect back into the queue.
 */
#include "play/trail_mgr.h"

TrailMgr::TrailMgr(eng::Node& owner, const eng::Node& trailPrefab, eng::World& world)
    : _owner(owner), trailPrefab(trailPrefab), _world(world) {}

TrailEffect& TrailMgr::take() {
  if (!trailsQueue.empty()) {
    TrailEffect* te = trailsQueue.front();
    trailsQueue.pop_front();
    return *te;
  }
  eng::Node& node = _owner.AddChild(trailPrefab.Clone());
  // _trails owns the effects and the queue only borrows them. The unique_ptr keeps each address
  // fixed as the vector grows, which the reference captured in FlyTo relies on.
  _trails.push_back(std::make_unique<TrailEffect>(node, _world));
  return *_trails.back();
}

void TrailMgr::FlyTo(glm::vec3 from, glm::vec3 to, eng::Callback callback) {
  TrailEffect& te = take();
  te.FlyTo(
      from - kFromOffset, to,
      [callback = std::move(callback)] {
        if (callback) callback();
      },
      [this, &te] { trailsQueue.push_back(&te); });
}
