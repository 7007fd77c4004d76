#pragma once
#include <memory>

namespace eng {

// A weak handle on an object's life. Tweens, delayed calls and per-frame updates keep
// one so that they end silently once the object they belong to is gone.
using LifeToken = std::weak_ptr<const void>;

// Embed one in any object whose callbacks must not outlive it. Copies get a fresh life:
// a clone is a different object.
class Lifetime {
 public:
  Lifetime() = default;
  Lifetime(const Lifetime&) : Lifetime() {}
  Lifetime& operator=(const Lifetime&) { return *this; }

  LifeToken Token() const { return _alive; }
  // Ends every tie made so far (as if the object died) and starts a new life.
  void Renew() { _alive = std::make_shared<char>(0); }

 private:
  std::shared_ptr<const void> _alive = std::make_shared<char>(0);
};

// True when the token watches an object (an empty token watches nothing).
inline bool IsBound(const LifeToken& token) {
  const LifeToken empty;
  return token.owner_before(empty) || empty.owner_before(token);
}

// True when both tokens watch the same object (never for empty tokens).
inline bool SameOwner(const LifeToken& a, const LifeToken& b) {
  return IsBound(a) && !a.owner_before(b) && !b.owner_before(a);
}

// True for an empty token (nothing to watch) or one whose owner still lives.
inline bool Alive(const LifeToken& token) { return !IsBound(token) || !token.expired(); }

}  // namespace eng
