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

Scheduler::Id Scheduler::After(float seconds, Callback callback, TimeKind kind, LifeToken owner) {
  const Id id = ++_nextId;
  if (!callback) return id;
  const double delay = seconds > 0 ? seconds : 0.0;
  _calls.push_back({id, now(kind) + delay, kind, std::move(callback), std::move(owner)});
  return id;
}

void Scheduler::Cancel(Id id) {
  std::erase_if(_calls, [id](const Call& c) { return c.id == id; });
  if (_running) _cancelledWhileRunning.push_back(id);
}

void Scheduler::Run(float scaledDelta, float unscaledDelta) {
  _scaled += scaledDelta;
  _unscaled += unscaledDelta;
  constexpr double eps = 1e-6;
  const Id lastBefore = _nextId;  // calls made while running wait for the next frame
  std::vector<Call> due;
  for (auto it = _calls.begin(); it != _calls.end();) {
    if (it->id <= lastBefore && it->due <= now(it->kind) + eps) {
      due.push_back(std::move(*it));
      it = _calls.erase(it);
    } else {
      ++it;
    }
  }
  std::stable_sort(due.begin(), due.end(), [](const Call& a, const Call& b) { return a.due < b.due; });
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
