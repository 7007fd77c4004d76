#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

// Calendar-day helpers on local wall-clock time. A stamp counts local seconds since
// 1970-01-01 00:00:00 local (not UTC), so every day is exactly DAY_SECONDS stamp seconds
// long whatever the zone offset or daylight saving does, and midnights compare directly.
namespace Utils {

inline constexpr std::int64_t DAY_SECONDS = 86400;

// A local date-time: what the wall clock shows, to the second.
using DateTime = std::chrono::local_seconds;

// The source of the current instant. Tests put a fixed or stepping clock here.
using Clock = std::function<std::chrono::system_clock::time_point()>;

// Replaces the source of "now"; an empty clock restores the system clock.
void SetClock(Clock clock);

// The local date-time of an instant, in the process's time zone (TZ, then the system's).
DateTime ToLocal(std::chrono::system_clock::time_point instant);

// The local date-time now, read from the clock above.
DateTime Now();

// Whole seconds between 1970-01-01 00:00:00 and `time`.
std::int64_t Seconds(DateTime time);

// The stamp of local midnight at the start of `time`'s date.
std::int64_t SecondsZero(DateTime time);

// The local date-time `seconds` after 1970-01-01 00:00:00 local.
DateTime Seconds2DateTime(std::int64_t seconds);

// True once today's midnight lies at least one whole day after the stamp `seconds`.
bool IsAnotherDay(std::int64_t seconds);

}  // namespace Utils
