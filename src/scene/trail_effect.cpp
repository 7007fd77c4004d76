#include "scene/trail_effect.h"

#include <array>

#include "ground/logger.h"

TrailEffect::TrailEffect(eng::Node& node, eng::World& world) : _node(node), _nodeLife(node.Token()), _world(world) {
  index = (index + 1) % 1000;
  tag_flyto = tag_flyto_pre + std::to_string(index);
  if (const eng::Trail* trail = trailRenderer()) originTime = trail->time;
  lastTimeScale = _world.clock.TimeScale();
  _update = _world.OnUpdate.Subscribe([this](float, float) { Update(); });
}

// Only this trail's flight: the numbers wrap, so a peer may carry the same id.
TrailEffect::~TrailEffect() { _world.tweens.Kill(tag_flyto, _life.Token(), false); }

void TrailEffect::Update() {
  if (nodeGone()) return;
  const float scale = _world.clock.TimeScale();
  if (scale == lastTimeScale) return;
  if (eng::Trail* trail = trailRenderer()) trail->time = originTime * scale;
  lastTimeScale = scale;
}

glm::vec3 TrailEffect::ControlPoint(glm::vec3 from, glm::vec3 to, int side) {
  const glm::vec3 d = to - from;
  const float length = glm::length(d);
  // A flight to its own start has no direction; it then bends nowhere.
  const glm::vec3 u = length > 0 ? d / length : glm::vec3{0};
  // u turned by 90 degrees about x after +-90 degrees about z: the curve bows to one side.
  const glm::vec3 n = side > 0 ? glm::vec3{-u.y, -u.z, u.x} : glm::vec3{u.y, -u.z, -u.x};
  return (from + to) / 2.0f + n * (length / 15.0f);
}

void TrailEffect::FlyTo(glm::vec3 from, glm::vec3 to, eng::Callback arriveCallback, eng::Callback cacheCallback) {
  if (nodeGone()) {
    Logger::LogErrorFormat("TrailEffect.FlyTo {0}: the trail object is gone", tag_flyto);
    return;
  }
  const float length = glm::length(to - from);
  const int side = _world.Random().Range(0, 100) < 50 ? 1 : -1;
  const glm::vec3 k = ControlPoint(from, to, side);

  _node.SetWorldPosition(from);
  if (eng::Trail* trail = trailRenderer()) trail->Clear();
  _node.SetActive(true);

  const std::array<glm::vec3, 4> curve{from, k, k, to};
  eng::TweenMgr& tweens = _world.tweens;
  eng::Sequence& seq = tweens.NewSequence();
  seq.Append(tweens.Path(_node, curve, length / FLY_SPEED, 10).SetEase(eng::Ease::OutSine));
  seq.AppendCallback(std::move(arriveCallback));
  seq.AppendInterval(0.5f);  // the tail fades behind the arrived head
  seq.AppendCallback([this, cache = std::move(cacheCallback)] {
    _node.SetActive(false);
    if (cache) cache();
  });
  // Bound to this trail; the path inside is bound to the node, so either going ends it.
  seq.SetId(tag_flyto).SetUnscaled().SetTarget(_life.Token());
}
