/*
 * Counts parts down and runs one continuation when a sealed count reaches zero. Copies of a
 * callback from Add share one Part, which holds the Join alive even if the caller lets go of it.
 * Parts report through lower, and fire either runs the continuation or schedules it.
 */
#include "engine/join.h"

#include "engine/scheduler.h"

namespace eng {

// Shared by every copy of one part's callback: the last copy to go lowers the join if
// the callback never ran.
class Join::Part {
 public:
  explicit Part(std::shared_ptr<Join> join) : _join(std::move(join)) {}
  ~Part() {
    if (!_done) _join->lower(true);
  }
  Part(const Part&) = delete;
  Part& operator=(const Part&) = delete;
  void End() {
    if (_done) return;
    // Set before lower, so a repeated call or the destructor cannot count this part twice.
    _done = true;
    _join->lower(false);
  }

 private:
  std::shared_ptr<Join> _join;
  bool _done = false;
};

std::shared_ptr<Join> Join::Make(Scheduler& scheduler, Callback then, LifeToken owner) {
  return std::make_shared<Join>(Key{}, scheduler, std::move(then), std::move(owner));
}

Join::Join(Key, Scheduler& scheduler, Callback then, LifeToken owner)
    : _scheduler(scheduler), _schedulerLife(scheduler.Token()), _then(std::move(then)), _owner(std::move(owner)) {}

Callback Join::Add() {
  ++_pending;
  auto part = std::make_shared<Part>(shared_from_this());
  return [part] { part->End(); };
}

void Join::Seal() {
  if (_sealed) return;
  _sealed = true;
  if (_pending == 0) fire(false);
}

void Join::lower(bool dropped) {
  if (_pending > 0) --_pending;
  // Before Seal a zero count means nothing: the first part may end before the second is added.
  if (_sealed && _pending == 0) fire(dropped);
}

void Join::fire(bool later) {
  if (_fired) return;
  _fired = true;
  Callback then = std::move(_then);
  _then = nullptr;
  if (!then || !Alive(_owner)) return;
  if (later) {
    // The reference may dangle once the scheduler is gone, so its token is checked first.
    if (!_schedulerLife.expired()) _scheduler.After(0, std::move(then), TimeKind::Unscaled, _owner);
    return;
  }
  SafeCall(then, "Join");
}

}  // namespace eng
