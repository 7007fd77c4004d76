#pragma once
#include <array>
#include <functional>
#include <glm/glm.hpp>

#include "engine/node.h"
#include "engine/tween.h"

// The concrete tweens. Create them through TweenMgr; these types are public so that the
// tests and the odd special case can see them.
namespace eng {

// Moves a node's local or world position from where it is at start to `to`.
class MoveTween final : public Tween {
 public:
  MoveTween(Node& node, glm::vec3 to, float duration, bool world);

 private:
  void Begin() override;
  void Apply(double t) override;
  Node& _node;
  glm::vec3 _from{0}, _to;
  bool _world;
};

// Scales a node's local scale to `to`.
class ScaleTween final : public Tween {
 public:
  ScaleTween(Node& node, glm::vec3 to, float duration);

 private:
  void Begin() override;
  void Apply(double t) override;
  Node& _node;
  glm::vec3 _from{1}, _to;
};

// Shakes the local position around its start along `punch` and comes back to it.
// `vibrato` is the number of swings; `elasticity` (0..1) how far each swing goes back
// past the start. The swing amplitude falls off linearly (easing is not used).
class PunchTween final : public Tween {
 public:
  PunchTween(Node& node, glm::vec3 punch, float duration, int vibrato, float elasticity);

 private:
  void Begin() override;
  void Apply(double t) override;
  Node& _node;
  glm::vec3 _origin{0}, _punch;
  int _vibrato;
  float _elasticity;
};

// Any value: start read with `get` when the tween starts, written with `set`.
template <class T>
class ValueTween final : public Tween {
 public:
  ValueTween(std::function<T()> get, std::function<void(T)> set, T to, float duration, LifeToken target = {})
      : Tween(duration), _get(std::move(get)), _set(std::move(set)), _to(to) {
    BindTo(std::move(target));
  }

 private:
  void Begin() override { _from = _get ? _get() : T{}; }
  void Apply(double t) override {
    if (_set) _set(_from + (_to - _from) * Eased(t));
  }
  std::function<T()> _get;
  std::function<void(T)> _set;
  T _from{}, _to;
};

// Travels a cubic Bezier curve at even speed: the eased fraction is a fraction of the
// curve's length, measured on `subdivisions` chords. Sets the world position.
class PathTween final : public Tween {
 public:
  PathTween(Node& node, const std::array<glm::vec3, 4>& controls, float duration, int subdivisions);
  static glm::vec3 Bezier(const std::array<glm::vec3, 4>& c, float s);
  float Length() const { return _lengths.back(); }

 private:
  void Apply(double t) override;
  Node& _node;
  std::array<glm::vec3, 4> _c;
  std::vector<float> _lengths;  // arc length at chord ends, first 0
};

}  // namespace eng
