#include "engine/waiting_for.h"

#include "engine/scheduler.h"
#include "ground/logger.h"

namespace Utils {
namespace {
eng::Scheduler* g_scheduler = nullptr;  // borrowed from the running world
}

void UseScheduler(eng::Scheduler* scheduler) { g_scheduler = scheduler; }
eng::Scheduler* CurrentScheduler() { return g_scheduler; }

void WaitingFor(int milliSeconds, std::function<void()> callback, eng::Scheduler& scheduler) {
  if (!callback) return;
  if (milliSeconds < 0) {
    // A negative wait never completes.
    Logger::LogErrorFormat("Utils.WaitingFor negative wait: {0}", milliSeconds);
    return;
  }
  if (milliSeconds == 0) {
    eng::SafeCall(callback, "Utils.WaitingFor");
    return;
  }
  // Real time: adverts and their simulations go on while the game is paused.
  scheduler.After(static_cast<float>(milliSeconds) / 1000.0f, std::move(callback), eng::TimeKind::Unscaled);
}

void WaitingFor(int milliSeconds, std::function<void()> callback) {
  if (g_scheduler) {
    WaitingFor(milliSeconds, std::move(callback), *g_scheduler);
    return;
  }
  Logger::LogErrorFormat("Utils.WaitingFor {0} ms: no scheduler, calling back at once", milliSeconds);
  if (milliSeconds >= 0) eng::SafeCall(callback, "Utils.WaitingFor");
}

void OnLaterFrame(std::function<void()> callback) {
  if (!callback) return;
  eng::Scheduler* scheduler = g_scheduler;
  if (!scheduler) {
    Logger::Log("Utils.OnLaterFrame: no scheduler, calling back at once");
    eng::SafeCall(callback, "Utils.OnLaterFrame");
    return;
  }
  // A call made from inside a delayed call waits for the next frame: two hops always
  // land on a later frame, whether this frame's scheduler step has run yet or not.
  scheduler->After(
      0, [scheduler, callback = std::move(callback)] { scheduler->After(0, callback, eng::TimeKind::Unscaled); },
      eng::TimeKind::Unscaled);
}

}  // namespace Utils
