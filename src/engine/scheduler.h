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
// and the others still run.
class Scheduler {
 public:
  using Id = std::uint64_t;

  // Calls `callback` after `seconds` of scaled or unscaled time. A call bound to
  // `owner` is dropped silently once the owner is gone.
  Id After(float seconds, Callback callback, TimeKind kind = TimeKind::Scaled, LifeToken owner = {});
  void Cancel(Id id);
  void CancelAll() { _calls.clear(); }

  // Advances both clocks and runs every call that has come due, earliest first.
  void Run(float scaledDelta, float unscaledDelta);

  std::size_t Pending() const { return _calls.size(); }

 private:
  struct Call {
    Id id;
    double due;
    TimeKind kind;
    Callback callback;
    LifeToken owner;
  };
  double now(TimeKind kind) const { return kind == TimeKind::Scaled ? _scaled : _unscaled; }

  std::vector<Call> _calls;
  std::vector<Id> _cancelledWhileRunning;  // due calls cancelled by an earlier one
  bool _running = false;
  double _scaled = 0;
  double _unscaled = 0;
  Id _nextId = 0;
};

// Runs a callback and logs what it throws; the frame goes on. `where` names the caller.
void SafeCall(const Callback& callback, const char* where);

}  // namespace eng
