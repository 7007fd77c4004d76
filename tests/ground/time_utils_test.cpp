#include "ground/time_utils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

namespace {

using namespace std::chrono;
using Utils::DAY_SECONDS;

// Under node the C library's zone is the JavaScript engine's, fixed when it starts: a
// test cannot move it with TZ at run time. The node run itself is started in UTC.
#ifdef __EMSCRIPTEN__
#define SKIP_WITHOUT_ZONES() GTEST_SKIP() << "the time zone cannot be set at run time under node"
#else
#define SKIP_WITHOUT_ZONES() static_cast<void>(0)
#endif

// Runs each test in a chosen zone (POSIX TZ strings need no zone database) at a chosen
// instant, and restores both afterwards.
class TimeUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) _savedTz = tz;
  }
  void TearDown() override {
    Utils::SetClock({});
    if (_savedTz)
      setenv("TZ", _savedTz->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  static void zone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  void at(sys_seconds instant) {
    _now = instant;
    Utils::SetClock([this] { return system_clock::time_point{_now}; });
  }
  static std::int64_t localStamp(local_days day, seconds clock = {}) {
    return (day + clock).time_since_epoch().count();
  }

  sys_seconds _now{};
  std::optional<std::string> _savedTz;
};

TEST_F(TimeUtilsTest, StampsCountLocalSecondsNotUtc) {
  SKIP_WITHOUT_ZONES();
  struct Case {
    const char* tz;
    sys_seconds instant;
    local_days wantDay;
    seconds wantClock;
  };
  const sys_days dec22 = 2026y / 12 / 22;
  const Case cases[] = {
      {"UTC0", sys_seconds{}, local_days{1970y / 1 / 1}, 0s},
      // Eight hours east: the same instant is already tomorrow morning.
      {"CST-8", dec22 + 18h + 49min + 12s, local_days{2026y / 12 / 23}, 2h + 49min + 12s},
      // Five hours west, winter time.
      {"EST5EDT,M3.2.0,M11.1.0", dec22 + 3h, local_days{2026y / 12 / 21}, 22h},
      // The same zone in summer time is four hours behind.
      {"EST5EDT,M3.2.0,M11.1.0", sys_days{2026y / 7 / 1} + 3h, local_days{2026y / 6 / 30}, 23h},
  };
  for (const auto& c : cases) {
    zone(c.tz);
    at(c.instant);
    SCOPED_TRACE(c.tz);
    EXPECT_EQ(Utils::Seconds(Utils::Now()), localStamp(c.wantDay, c.wantClock));
    EXPECT_EQ(Utils::SecondsZero(Utils::Now()), localStamp(c.wantDay));
    EXPECT_EQ(Utils::Seconds2DateTime(localStamp(c.wantDay, c.wantClock)), Utils::Now());
  }
}

TEST_F(TimeUtilsTest, MidnightsStayOneDayApartAcrossDaylightSaving) {
  SKIP_WITHOUT_ZONES();
  zone("EST5EDT,M3.2.0,M11.1.0");
  // 2026-03-08 lost an hour at 02:00 local; noon on both sides of it.
  at(sys_days{2026y / 3 / 7} + 17h);
  const auto before = Utils::SecondsZero(Utils::Now());
  at(sys_days{2026y / 3 / 8} + 16h);
  const auto after = Utils::SecondsZero(Utils::Now());
  EXPECT_EQ(after - before, DAY_SECONDS);
  EXPECT_EQ(Utils::Seconds(Utils::Now()) - after, 12 * 3600);
}

TEST_F(TimeUtilsTest, AnotherDayBeginsAtTheNextLocalMidnight) {
  SKIP_WITHOUT_ZONES();
  zone("CST-8");
  const sys_days day = 2026y / 12 / 22;  // local midnight is 16:00 UTC the day before
  const sys_seconds midnight = day - 8h;
  at(midnight + 10h);
  const std::int64_t stamp = Utils::SecondsZero(Utils::Now());
  struct Case {
    sys_seconds instant;
    std::int64_t stamp;
    bool want;
  };
  const Case cases[] = {
      {midnight, stamp, false},
      {midnight + 23h + 59min + 59s, stamp, false},
      {midnight + 24h, stamp, true},
      {midnight + 24h * 40, stamp, true},
      {midnight + 48h, stamp + DAY_SECONDS, true},
      {midnight + 12h, stamp + DAY_SECONDS, false},  // clock set back
      {midnight, std::numeric_limits<std::int64_t>::min(), true},
      {midnight, std::numeric_limits<std::int64_t>::max(), false},
  };
  for (const auto& c : cases) {
    at(c.instant);
    EXPECT_EQ(Utils::IsAnotherDay(c.stamp), c.want)
        << "at " << (c.instant - midnight).count() << " s after midnight, stamp " << c.stamp;
  }
}

// A 32-bit time_t (the browser's) ends in January 2038 and begins in December 1901:
// the wall clock still reads right beyond both ends. (In UTC, which the node run uses.)
TEST_F(TimeUtilsTest, TheWallClockReadsRightBeyondThe32BitSeconds) {
  zone("UTC0");
  const sys_seconds lastOf32Bits{seconds{std::numeric_limits<std::int32_t>::max()}};
  const sys_seconds cases[] = {
      lastOf32Bits,
      lastOf32Bits + 1s,
      sys_days{2040y / 2 / 29} + 13h + 7min,
      sys_days{2100y / 3 / 1} + 23h + 59min + 59s,
      sys_days{2199y / 12 / 31} + 12h,
      sys_days{1901y / 12 / 13} + 20h,  // before the first 32-bit second
      sys_days{1850y / 6 / 1} + 1h,
  };
  for (const sys_seconds instant : cases) {
    at(instant);
    const local_seconds want{instant.time_since_epoch()};
    EXPECT_EQ(Utils::Now(), want) << instant.time_since_epoch().count();
    EXPECT_EQ(Utils::SecondsZero(Utils::Now()), localStamp(floor<days>(want)));
  }
}

TEST_F(TimeUtilsTest, WithoutAnInjectedClockNowIsTheSystemTime) {
  zone("UTC0");
  const auto before = floor<seconds>(system_clock::now()).time_since_epoch().count();
  const auto now = Utils::Seconds(Utils::Now());
  EXPECT_GE(now, before);
  EXPECT_LE(now, before + 5);
}

}  // namespace
