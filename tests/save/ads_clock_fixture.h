#pragma once
// The interstitial counters and their pacing against a clock the test moves: 10:00 local
// on the install day at the start.
#include <chrono>
#include <cstdint>

#include "ground/time_utils.h"
#include "save_fixture.h"

class AdsClockTest : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    Utils::SetClock([this] { return _now; });
    at(std::chrono::hours(10));
  }
  // `sinceInstallMidnight` counts from local midnight of the install day.
  void at(std::chrono::system_clock::duration sinceInstallMidnight) {
    using namespace std::chrono;
    const auto installMidnightUtc = sys_days{2026y / 12 / 22} - localOffset();
    _now = installMidnightUtc + sinceInstallMidnight;
  }
  static std::int64_t installDay() {
    using namespace std::chrono;
    return Utils::Seconds(local_days{2026y / 12 / 22});
  }

 private:
  // The zone offset of the process's zone at the install day, so the tests hold in any TZ.
  static std::chrono::seconds localOffset() {
    using namespace std::chrono;
    const sys_seconds probe = sys_days{2026y / 12 / 22} + 12h;
    return Utils::ToLocal(probe).time_since_epoch() - probe.time_since_epoch();
  }
  std::chrono::system_clock::time_point _now;
};
