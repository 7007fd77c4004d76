#include "scene/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/node.h"
#include "engine/world.h"

namespace {
constexpr float kGravity = -9;  // in the owner's -y, a little lighter than a fall feels
}  // namespace

Particles::Particles(eng::World& world, eng::Node& owner)
    : _root(owner.CreateChild("particles")), _rootLife(_root.Token()) {
  _all.resize(kPool);
  for (One& p : _all) {
    p.node = &_root.CreateChild("particle");
    p.node->drawable = eng::Cube{};
    p.node->SetActive(false);
  }
  _frames = world.OnUpdate.Subscribe([this](float, float unscaled) { update(unscaled); });
}

Particles::~Particles() {
  if (!_rootLife.expired()) _root.Destroy();
}

Particles::One& Particles::take() {
  for (One& p : _all)
    if (!p.node->ActiveSelf()) return p;
  One& p = _all[_next];
  _next = (_next + 1) % _all.size();
  return p;
}

void Particles::Emit(const Burst& burst) {
  std::uniform_real_distribution<float> unit(0, 1);
  for (int i = 0; i < burst.count; ++i) {
    One& p = take();
    const float angle = 2 * std::numbers::pi_v<float> * (static_cast<float>(i) + unit(_random)) /
                        static_cast<float>(std::max(1, burst.count));
    const float speed = burst.speed * (0.55f + 0.6f * unit(_random));
    p.velocity = {std::cos(angle) * speed + burst.away.x, std::sin(angle) * speed + burst.away.y + 0.8f,
                  -burst.towards * (0.5f + unit(_random))};
    p.spin = (glm::vec3(unit(_random), unit(_random), unit(_random)) * 2.0f - 1.0f) * 360.0f;
    p.euler = glm::vec3(unit(_random) * 90);
    p.size = burst.size * (0.7f + 0.6f * unit(_random));
    p.life = burst.life * (0.75f + 0.5f * unit(_random));
    p.age = 0;
    eng::Node& n = *p.node;
    n.localPosition = burst.from;
    n.localScale = glm::vec3(p.size);
    n.SetLocalEuler(p.euler);
    if (auto* cube = n.As<eng::Cube>()) cube->color = burst.color;
    n.SetActive(true);
  }
}

void Particles::update(float dt) {
  if (dt <= 0) return;
  for (One& p : _all) {
    eng::Node& n = *p.node;
    if (!n.ActiveSelf()) continue;
    p.age += dt;
    if (p.age >= p.life) {
      n.SetActive(false);
      continue;
    }
    p.velocity.y += kGravity * dt;
    n.localPosition += p.velocity * dt;
    p.euler += p.spin * dt;
    n.SetLocalEuler(p.euler);
    // Full size for most of the flight, then shrinking to nothing.
    const float left = 1 - p.age / p.life;
    n.localScale = glm::vec3(p.size * std::min(1.0f, left * 2.5f));
  }
}

int Particles::Live() const {
  return static_cast<int>(std::count_if(_all.begin(), _all.end(), [](const One& p) { return p.node->ActiveSelf(); }));
}

void Particles::Clear() {
  for (One& p : _all) p.node->SetActive(false);
}
