#pragma once
#include <cstdint>
#include <vector>

#include "engine/event.h"
#include "engine/lifetime.h"

namespace eng {

enum class TimeKind { Scaled, Unscaled };

// Delayed calls, run by the frame loop. A call due in this frame runs in this frame's
// scheduler step; a call made from inside a delayed call waits for the next frame even
// with delay 0, so a chain of calls cannot hang one frame. A call that throws is logged
// and the others still run. Dropping a call destroys its callback, which may schedule
// another (a join's part going uncalled): that new call is kept.
class Scheduler {
 public:
  using Id = std::uint64_t;

  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Calls `callback` after `seconds` of scaled or unscaled time. A call bound to
  // `owner` is dropped silently once the owner is gone.
  Id After(float seconds, Callback callback, TimeKind kind = TimeKind::Scaled, LifeToken owner = {});
  void Cancel(Id id);
  void CancelAll();

  // Advances both clocks and runs every call that has come due: first the scaled ones,
  // then the unscaled ones, each clock's earliest first. The two clocks drift apart with
  // the time scale, so their times cannot be compared with each other.
  void Run(float scaledDelta, float unscaledDelta);

  std::size_t Pending() const { return _calls.size(); }
  // Watches the scheduler's life, for helpers that may outlive it (a join's parts).
  LifeToken Token() const { return _life.Token(); }

 private:
  struct Call {
    Id id;
    double due;
    TimeKind kind;
    Callback callback;
    LifeToken owner;
  };
  double now(TimeKind kind) const { return kind == TimeKind::Scaled ? _scaled : _unscaled; }
  void runAll(std::vector<Call>& due);

  std::vector<Call> _calls;
  std::vector<Id> _cancelledWhileRunning;  // due calls cancelled by an earlier one
  bool _running = false;
  double _scaled = 0;
  double _unscaled = 0;
  Id _nextId = 0;
  bool _closing = false;  // being destroyed: new calls are dropped
  Lifetime _life;
};

// Runs a callback and logs what it throws; the frame goes on. `where` names the caller.
void SafeCall(const Callback& callback, const char* where);

}  // namespace eng
