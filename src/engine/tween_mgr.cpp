/*
 * Starts tweens, steps them each frame, and takes ended ones out of one shared list. Factories
 * append to that list, Update advances what was there when it began, and the Kill functions mark
 * matches through killWhere. Update and killWhere both hold a Busy, so ended tweens keep their
 * slots until the outermost of these calls returns and compact runs. Slots may be null after
 * Adopt, so every loop that reads a tween tests for null first.
 */
#include "engine/tween_mgr.h"

#include <algorithm>

#include "engine/node.h"

namespace eng {

// Tweens are only removed once no call of the manager is on the stack: a completion
// callback may kill other tweens while its own tween is still running its callbacks.
class TweenMgr::Busy {
 public:
  // Counts nested calls. A Kill made from a callback inside Update takes the count from 1 to 2 and
  // back to 1, so compact waits until Update itself leaves and the count reaches 0.
  explicit Busy(TweenMgr& m) : _m(m) { ++_m._busy; }
  ~Busy() {
    if (--_m._busy == 0) _m.compact();
  }

 private:
  TweenMgr& _m;
};

Tween& TweenMgr::MoveLocal(Node& node, glm::vec3 to, float duration) {
  return add(std::make_unique<MoveTween>(node, to, duration, false));
}
Tween& TweenMgr::MoveWorld(Node& node, glm::vec3 to, float duration) {
  return add(std::make_unique<MoveTween>(node, to, duration, true));
}
Tween& TweenMgr::Scale(Node& node, float to, float duration) { return Scale(node, glm::vec3(to), duration); }
Tween& TweenMgr::Scale(Node& node, glm::vec3 to, float duration) {
  return add(std::make_unique<ScaleTween>(node, to, duration));
}
Tween& TweenMgr::PunchPosition(Node& node, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return add(std::make_unique<PunchTween>(node, punch, duration, vibrato, elasticity));
}
Tween& TweenMgr::Path(Node& node, const std::array<glm::vec3, 4>& controls, float duration, int subdivisions) {
  return add(std::make_unique<PathTween>(node, controls, duration, subdivisions));
}
Tween& TweenMgr::Float(LifeToken owner, std::function<float()> get, std::function<void(float)> set, float to,
                       float duration) {
  return add(std::make_unique<ValueTween<float>>(std::move(get), std::move(set), to, duration, std::move(owner)));
}
Tween& TweenMgr::Vec2(LifeToken owner, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
                      glm::vec2 to, float duration) {
  return add(std::make_unique<ValueTween<glm::vec2>>(std::move(get), std::move(set), to, duration, std::move(owner)));
}
Tween& TweenMgr::Color(LifeToken owner, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                       glm::vec4 to, float duration) {
  return add(std::make_unique<ValueTween<glm::vec4>>(std::move(get), std::move(set), to, duration, std::move(owner)));
}

namespace {
// Gives null for a node that is neither a line strip nor a quad; the tween then reads a zero
// offset and writes nothing.
glm::vec2* textureOffsetOf(Node& node) {
  if (auto* line = node.As<LineStrip>()) return &line->textureOffset;
  if (auto* quad = node.As<Quad>()) return &quad->textureOffset;
  return nullptr;
}
}  // namespace

Tween& TweenMgr::TextureOffset(Node& node, glm::vec2 to, float duration) {
  // The lambdas hold a bare pointer to the node, which is why the tween is bound to the node's
  // token below.
  Node* n = &node;
  auto get = [n] {
    glm::vec2* o = textureOffsetOf(*n);
    return o ? *o : glm::vec2(0);
  };
  auto set = [n](glm::vec2 v) {
    if (glm::vec2* o = textureOffsetOf(*n)) *o = v;
  };
  return add(std::make_unique<ValueTween<glm::vec2>>(get, set, to, duration, node.Token()));
}

Sequence& TweenMgr::NewSequence() { return add(std::make_unique<Sequence>(*this)); }

int TweenMgr::killWhere(const std::function<bool(const Tween&)>& match, bool complete) {
  Busy busy(*this);
  int found = 0;
  // Index loop: completing one may start new tweens (which are not killed).
  const std::size_t n = _tweens.size();
  // A completion that starts a tween appends it at index n or later, beyond this loop. With three
  // tweens at entry, one started by the first completion lands at index 3 and survives, even under
  // KillAll.
  for (std::size_t i = 0; i < n && i < _tweens.size(); ++i) {
    Tween* t = _tweens[i].get();
    if (!t || t->IsKilled() || t->IsComplete() || !match(*t)) continue;
    ++found;
    if (complete) t->Complete();
    t->Kill();
  }
  return found;
}

int TweenMgr::Kill(std::string_view id, bool complete) {
  return killWhere([id](const Tween& t) { return t.Id() == id; }, complete);
}

int TweenMgr::Kill(std::string_view id, const LifeToken& owner, bool complete) {
  // An owner without a binding ends here with 0, so a matching id alone kills nothing.
  if (!IsBound(owner)) return 0;
  return killWhere([&](const Tween& t) { return t.Id() == id && t.BoundTo(owner); }, complete);
}

int TweenMgr::KillTarget(const LifeToken& owner, bool complete) {
  if (!IsBound(owner)) return 0;
  return killWhere([&](const Tween& t) { return t.BoundTo(owner); }, complete);
}

int TweenMgr::KillAll(bool complete) {
  return killWhere([](const Tween&) { return true; }, complete);
}

bool TweenMgr::IsTweening(std::string_view id) const {
  return std::any_of(_tweens.begin(), _tweens.end(), [id](const auto& t) {
    return t && !t->IsKilled() && !t->IsComplete() && t->Id() == id;
  });
}

std::size_t TweenMgr::Count() const {
  // Ended tweens that still await compaction are left out, so this can be lower than the length of
  // the list.
  return std::count_if(_tweens.begin(), _tweens.end(),
                       [](const auto& t) { return t && !t->IsKilled() && !t->IsComplete(); });
}

void TweenMgr::Update(float delta, float unscaledDelta) {
  Busy busy(*this);
  const std::size_t n = _tweens.size();  // tweens started during this update wait a frame
  for (std::size_t i = 0; i < n; ++i) {
    // The bare pointer stays good if Advance runs a callback that starts a tween: the vector may
    // reallocate, but the tween itself does not move.
    Tween* t = _tweens[i].get();
    if (!t || t->IsKilled() || t->IsComplete()) continue;
    t->Advance(t->Unscaled() ? unscaledDelta : delta);
  }
}

std::unique_ptr<Tween> TweenMgr::Adopt(Tween& tween) {
  // Searches from the back because a freshly created tween sits near the end. The slot is emptied
  // rather than erased so that the indices of a loop further up the stack do not shift.
  for (auto it = _tweens.rbegin(); it != _tweens.rend(); ++it) {
    if (it->get() == &tween) return std::move(*it);  // leaves a null slot, compacted later
  }
  return nullptr;
}

void TweenMgr::compact() {
  // Ended tweens are destroyed only after the list is whole again: destroying one drops
  // its callbacks, and a dropped callback (a join's part) may start new tweens.
  std::vector<std::unique_ptr<Tween>> ended;
  // Keeps the survivors in their starting order, which is also the order Update advances them in.
  // A list of A, an ended B, a null slot and C becomes A, C, followed by a tail that is cut off.
  auto keep = std::stable_partition(_tweens.begin(), _tweens.end(),
                                    [](const auto& t) { return t && !t->IsKilled() && !t->IsComplete(); });
  for (auto it = keep; it != _tweens.end(); ++it)
    if (*it) ended.push_back(std::move(*it));
  _tweens.erase(keep, _tweens.end());
  // With the count held at 1, a kill made from a destructor goes to 2 and back, so compact is not
  // entered again while the ended tweens are being cleared.
  ++_busy;  // a tween started from a destructor waits for the next compaction
  ended.clear();
  --_busy;
}

}  // namespace eng
