#include "engine/scheduler.h"

#include <algorithm>
#include <exception>

#include "ground/logger.h"

namespace eng {

void SafeCall(const Callback& callback, const char* where) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& e) {
    Logger::LogErrorFormat("{0}: callback threw: {1}", where, e.what());
  } catch (...) {
    Logger::LogErrorFormat("{0}: callback threw an unknown exception", where);
  }
}

Scheduler::~Scheduler() {
  _closing = true;
  _calls.clear();
}

Scheduler::Id Scheduler::After(float seconds, Callback callback, TimeKind kind, LifeToken owner) {
  const Id id = ++_nextId;
  if (!callback || _closing) return id;
  const double delay = seconds > 0 ? seconds : 0.0;
  _calls.push_back({id, now(kind) + delay, kind, std::move(callback), std::move(owner)});
  return id;
}

// Removed calls are destroyed only once the list is whole again: a callback's
// destructor may call After.
void Scheduler::Cancel(Id id) {
  if (_running) _cancelledWhileRunning.push_back(id);
  auto it = std::find_if(_calls.begin(), _calls.end(), [id](const Call& c) { return c.id == id; });
  if (it == _calls.end()) return;
  const Call dropped = std::move(*it);
  _calls.erase(it);
}

void Scheduler::CancelAll() {
  const std::vector<Call> dropped = std::move(_calls);
  _calls.clear();
}

void Scheduler::Run(float scaledDelta, float unscaledDelta) {
  _scaled += scaledDelta;
  _unscaled += unscaledDelta;
  constexpr double eps = 1e-6;
  // Calls made by the due ones join _calls after this pass, so they wait for the next frame.
  std::vector<Call> due;
  std::size_t kept = 0;  // one pass: the due calls move out, the rest close up
  for (std::size_t i = 0; i < _calls.size(); ++i) {
    Call& call = _calls[i];
    if (call.due <= now(call.kind) + eps) {
      due.push_back(std::move(call));
    } else if (kept++ != i) {
      _calls[kept - 1] = std::move(call);
    }
  }
  _calls.erase(_calls.begin() + static_cast<std::ptrdiff_t>(kept), _calls.end());
  // One order per clock: scaled calls, then unscaled, each earliest first.
  std::stable_sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
    if (a.kind != b.kind) return a.kind == TimeKind::Scaled;
    return a.due < b.due;
  });
  runAll(due);
}

void Scheduler::runAll(std::vector<Call>& due) {
  _running = true;
  for (const Call& call : due) {
    if (!Alive(call.owner)) continue;
    if (std::find(_cancelledWhileRunning.begin(), _cancelledWhileRunning.end(), call.id) !=
        _cancelledWhileRunning.end())
      continue;
    SafeCall(call.callback, "Scheduler");
  }
  _running = false;
  _cancelledWhileRunning.clear();
}

}  // namespace eng
