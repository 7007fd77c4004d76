#pragma once
#include <memory>

#include "engine/event.h"
#include "engine/lifetime.h"

namespace eng {

class Scheduler;

// Waits for several things to finish (a replay phase's animations, two preparation
// moves, an advert's two callbacks) and then continues, exactly once.
//
//   auto join = eng::Join::Make(world.scheduler, [this] { next(); }, Token());
//   for (Block* b : removed) b->Elimate(join->Add());   // raised before each start
//   join->Seal();                                         // continues at once if none started
//
// Each part's callback lowers the count once; calling it again does nothing. The join
// continues when the count is zero after Seal: from inside the last part's callback,
// or inside Seal when nothing is pending. A part whose callback is destroyed without
// being called (its tween was killed without completing, a delayed call was cancelled)
// counts as ended too, so a join never hangs on a killed animation; that continuation
// waits for the next scheduler step, because a callback dies in odd places (inside the
// tween manager's clean-up). Once `owner` is gone the join never continues, so no
// continuation reaches a destroyed object.
class Join : public std::enable_shared_from_this<Join> {
 public:
  static std::shared_ptr<Join> Make(Scheduler& scheduler, Callback then, LifeToken owner = {});

  // One more part to wait for; the returned callback ends it.
  Callback Add();
  // No more parts will be added.
  void Seal();

  int Pending() const { return _pending; }
  bool Sealed() const { return _sealed; }
  bool Fired() const { return _fired; }

  Join(const Join&) = delete;
  Join& operator=(const Join&) = delete;

 private:
  struct Key {};

 public:
  Join(Key, Scheduler& scheduler, Callback then, LifeToken owner);

 private:
  class Part;
  void lower(bool dropped);
  void fire(bool later);

  Scheduler& _scheduler;
  LifeToken _schedulerLife;  // a part may be dropped after the world is gone
  Callback _then;
  LifeToken _owner;
  int _pending = 0;
  bool _sealed = false;
  bool _fired = false;
};

}  // namespace eng
