/*
 * Turns a tween's elapsed time into a position, scale or shake on a node. Each constructor binds
 * the tween to its node's token, since the node is held by plain reference. Where a start value is
 * needed, Begin stores it, and Apply computes the result afresh from stored values, so rounding
 * errors do not build up from frame to frame.
 */
#include "engine/tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

MoveTween::MoveTween(Node& node, glm::vec3 to, float duration, bool world)
    : Tween(duration), _node(node), _to(to), _world(world) {
  BindTo(node.Token());
}
void MoveTween::Begin() { _from = _world ? _node.WorldPosition() : _node.localPosition; }
void MoveTween::Apply(double t) {
  const glm::vec3 p = glm::mix(_from, _to, Eased(t));
  if (_world)
    _node.SetWorldPosition(p);
  else
    _node.localPosition = p;
}

ScaleTween::ScaleTween(Node& node, glm::vec3 to, float duration) : Tween(duration), _node(node), _to(to) {
  BindTo(node.Token());
}
void ScaleTween::Begin() { _from = _node.localScale; }
void ScaleTween::Apply(double t) { _node.localScale = glm::mix(_from, _to, Eased(t)); }

PunchTween::PunchTween(Node& node, glm::vec3 punch, float duration, int vibrato, float elasticity)
    : Tween(duration), _node(node), _punch(punch), _vibrato(std::max(1, vibrato)),
      _elasticity(std::clamp(elasticity, 0.0f, 1.0f)) {
  BindTo(node.Token());
}
void PunchTween::Begin() { _origin = _node.localPosition; }
void PunchTween::Apply(double t) {
  // A zero duration counts as finished, which avoids the division and puts the node back at its
  // origin.
  const float x = Duration() > 0 ? static_cast<float>(t / Duration()) : 1.0f;
  if (x >= 1) {
    _node.localPosition = _origin;
    return;
  }
  // Each swing is half a sine wave. With vibrato 10, x = 0.05 gives sine 1 and an offset of 0.95
  // times the punch; x = 0.15 gives -1, so the offset is -0.85 times the punch times the
  // elasticity.
  float swing = std::sin(x * std::numbers::pi_v<float> * static_cast<float>(_vibrato));
  if (swing < 0) swing *= _elasticity;
  _node.localPosition = _origin + _punch * swing * (1 - x);
}

PathTween::PathTween(Node& node, const std::array<glm::vec3, 4>& controls, float duration, int subdivisions)
    : Tween(duration), _node(node), _c(controls) {
  BindTo(node.Token());
  const int n = std::max(1, subdivisions);
  _lengths.reserve(n + 1);
  _lengths.push_back(0);
  glm::vec3 prev = _c[0];
  for (int i = 1; i <= n; ++i) {
    const glm::vec3 p = Bezier(_c, static_cast<float>(i) / n);
    _lengths.push_back(_lengths.back() + glm::length(p - prev));
    prev = p;
  }
}

glm::vec3 PathTween::Bezier(const std::array<glm::vec3, 4>& c, float s) {
  const float u = 1 - s;
  return u * u * u * c[0] + 3 * u * u * s * c[1] + 3 * u * s * s * c[2] + s * s * s * c[3];
}

void PathTween::Apply(double t) {
  const float total = _lengths.back();
  const float want = Eased(t) * total;
  const int n = static_cast<int>(_lengths.size()) - 1;
  if (total <= 0) {
    _node.SetWorldPosition(Eased(t) >= 1 ? _c[3] : _c[0]);
    return;
  }
  // Finds the chord that holds the wanted length. For lengths 0, 2, 6 and want 3, i is 2 and f is
  // 0.25, so the curve parameter is (1 + 0.25) / 2 = 0.625. The clamp keeps i - 1 and i inside the
  // table when want is 0 or an easing overshoots the total.
  auto it = std::lower_bound(_lengths.begin(), _lengths.end(), want);
  const int i = std::clamp(static_cast<int>(it - _lengths.begin()), 1, n);
  const float a = _lengths[i - 1], b = _lengths[i];
  const float f = b > a ? (want - a) / (b - a) : 0;
  _node.SetWorldPosition(Bezier(_c, (static_cast<float>(i - 1) + f) / n));
}

}  // namespace eng
