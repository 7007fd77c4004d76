#pragma once
#include <functional>

namespace eng {
class Scheduler;
}

namespace Utils {

// Delayed callbacks resume on the main thread from the frame loop's scheduler. The app
// hands its scheduler over at start-up; tests hand over their own.
void UseScheduler(eng::Scheduler* scheduler);
eng::Scheduler* CurrentScheduler();

// Calls `callback` (if any) after `milliSeconds` of real time. A wait of 0 is already
// complete and calls back at once, inside this call; a positive wait calls back from the
// frame loop. An exception from the callback is logged, never passed to the caller.
void WaitingFor(int milliSeconds, std::function<void()> callback);
void WaitingFor(int milliSeconds, std::function<void()> callback, eng::Scheduler& scheduler);
// Calls `callback` on a later frame than this one, never inside this call: for a
// completion that must not reach its caller before the call has returned.
void OnLaterFrame(std::function<void()> callback);
// The wait is whole milliseconds; a fraction (seconds by mistake) does not compile.
void WaitingFor(float, std::function<void()>) = delete;
void WaitingFor(double, std::function<void()>) = delete;

}  // namespace Utils
