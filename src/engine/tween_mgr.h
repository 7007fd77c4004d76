#pragma once
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween.h"
#include "engine/tweens.h"

namespace eng {

class Node;

// Owns and advances every running tween. Each factory starts a tween at once (it first
// moves in the next Update) and returns it for setting up; the reference stays valid
// until the tween ends or is killed, so do the set-up right away.
class TweenMgr {
 public:
  TweenMgr() = default;
  TweenMgr(const TweenMgr&) = delete;
  TweenMgr& operator=(const TweenMgr&) = delete;

  Tween& MoveLocal(Node& node, glm::vec3 to, float duration);
  Tween& MoveWorld(Node& node, glm::vec3 to, float duration);
  Tween& Scale(Node& node, float to, float duration);
  Tween& Scale(Node& node, glm::vec3 to, float duration);
  Tween& PunchPosition(Node& node, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
  // Cubic Bezier path (world positions) travelled by arc length.
  Tween& Path(Node& node, const std::array<glm::vec3, 4>& controls, float duration, int subdivisions = 10);
  // Any value, read with `get` at start and written with `set`. Bound to `owner`: the
  // setter usually captures it, so the tween ends silently once the owner is gone.
  Tween& Float(LifeToken owner, std::function<float()> get, std::function<void(float)> set, float to,
               float duration);
  Tween& Vec2(LifeToken owner, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 to,
              float duration);
  Tween& Color(LifeToken owner, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 to,
               float duration);
  // Scrolls the texture of a node's line strip or quad.
  Tween& TextureOffset(Node& node, glm::vec2 to, float duration);
  Sequence& NewSequence();

  // Kills the running tweens with this id, on every owner (the shared ids: "b_fall"
  // stops on every block); with `complete` they first jump to their end and run their
  // completion. Returns how many were found.
  int Kill(std::string_view id, bool complete = false);
  // The same, only for tweens that move or belong to `owner` (a node's or an object's
  // token): what an object's own teardown uses, so it never stops its peers.
  int Kill(std::string_view id, const LifeToken& owner, bool complete = false);
  // Every running tween of `owner`, whatever its id (a node's tweens before it starts
  // another move, so two moves never fight over one node).
  int KillTarget(const LifeToken& owner, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(std::string_view id) const;
  std::size_t Count() const;

  // One frame: scaled tweens move by `delta`, unscaled ones by `unscaledDelta`.
  void Update(float delta, float unscaledDelta);

  // Takes a freshly created tween out of the running list (a sequence adopting it).
  std::unique_ptr<Tween> Adopt(Tween& tween);

 private:
  template <class T>
  T& add(std::unique_ptr<T> tween) {
    T& ref = *tween;
    _tweens.push_back(std::move(tween));
    return ref;
  }
  void compact();
  int killWhere(const std::function<bool(const Tween&)>& match, bool complete);

  std::vector<std::unique_ptr<Tween>> _tweens;  // null slots are adopted ones
  class Busy;
  int _busy = 0;
};

}  // namespace eng
