#include "ground/time_utils.h"

#include <ctime>
#include <limits>
#include <utility>

namespace Utils {
namespace {

using namespace std::chrono;

Clock& nowSource() {
  static Clock source;
  return source;
}

}  // namespace

void SetClock(Clock c) { nowSource() = std::move(c); }

// The same moment of a year that time_t can hold. The calendar repeats every 28 years
// (weekdays and leap days alike, from 1901 to 2099), and so do a zone's rules for
// daylight saving: the zone's offset there is its offset at the instant itself.
sys_seconds representable(sys_seconds instant) {
  constexpr std::int64_t kCycle = 28 * 365 * DAY_SECONDS + 7 * DAY_SECONDS;
  constexpr std::int64_t lo = std::numeric_limits<std::time_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::time_t>::max();
  const std::int64_t s = instant.time_since_epoch().count();
  if (s > hi) return sys_seconds{seconds{s - ((s - hi) / kCycle + 1) * kCycle}};
  if (s < lo) return sys_seconds{seconds{s + ((lo - s) / kCycle + 1) * kCycle}};
  return instant;
}

DateTime ToLocal(system_clock::time_point instant) {
  const auto whole = floor<seconds>(instant);
  // A 32-bit time_t (the browser's) ends in 2038: the wall clock must not jump to 1901.
  const sys_seconds probe = representable(whole);
  const std::time_t t = static_cast<std::time_t>(probe.time_since_epoch().count());
  std::tm tm{};
  // Without zone information the wall clock is taken to be UTC rather than failing.
  if (localtime_r(&t, &tm) == nullptr) return DateTime{whole.time_since_epoch()};
  const local_days day{year{tm.tm_year + 1900} / (tm.tm_mon + 1) / tm.tm_mday};
  const DateTime local = day + hours{tm.tm_hour} + minutes{tm.tm_min} + seconds{tm.tm_sec};
  return local + (whole - probe);
}

DateTime Now() { return ToLocal(nowSource() ? nowSource()() : system_clock::now()); }

std::int64_t Seconds(DateTime time) { return time.time_since_epoch().count(); }

std::int64_t SecondsZero(DateTime time) { return Seconds(floor<days>(time)); }

DateTime Seconds2DateTime(std::int64_t s) { return DateTime{seconds{s}}; }

bool IsAnotherDay(std::int64_t s) {
  // today - s > DAY_SECONDS - 1, written so that no stored stamp can overflow it.
  return s < SecondsZero(Now()) - (DAY_SECONDS - 1);
}

}  // namespace Utils
