#include "ground/time_utils.h"

#include <ctime>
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

DateTime ToLocal(system_clock::time_point instant) {
  const auto whole = floor<seconds>(instant);
  const std::time_t t = system_clock::to_time_t(whole);
  std::tm tm{};
  // Without zone information the wall clock is taken to be UTC rather than failing.
  if (localtime_r(&t, &tm) == nullptr) return DateTime{whole.time_since_epoch()};
  const local_days day{year{tm.tm_year + 1900} / (tm.tm_mon + 1) / tm.tm_mday};
  return day + hours{tm.tm_hour} + minutes{tm.tm_min} + seconds{tm.tm_sec};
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
