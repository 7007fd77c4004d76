#include "save/inters_pacing.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "ads_clock_fixture.h"
#include "save/ads_data_mgr.h"

namespace {

constexpr std::int64_t kToday = 20444 * Utils::DAY_SECONDS;  // a local midnight
constexpr std::int64_t kDay = Utils::DAY_SECONDS;

AdsData counters(std::int32_t rs, std::int32_t mg, std::int32_t qt, std::int64_t installTime) {
  AdsData d;
  d.intersRSTimes = rs;
  d.intersMGTimes = mg;
  d.intersQTTimes = qt;
  d.installTime = installTime;
  return d;
}

TEST(IntersDue, RestartsByCountClaimsByCountAndDay) {
  const auto R = IntersAdsType::RESTART, M = IntersAdsType::MERGE, Q = IntersAdsType::QUESTION;
  struct Case {
    const char* name;
    IntersAdsType type;
    AdsData data;
    bool due;
  };
  // A restart is due from the 6th on and a claim from the 11th. The day limit is inclusive: a
  // stamp of kToday - kDay is due, one second later is not. The oldest stamp must be due as well,
  // though kToday minus that value overflows 64 bits.
  const std::vector<Case> cases = {
      {"5th restart", R, counters(5, 0, 0, kToday), false},
      {"6th restart, on the install day too", R, counters(6, 0, 0, kToday), true},
      {"restarts held at 100", R, counters(100, 0, 0, kToday), true},
      {"10th merge claim, a day after install", M, counters(0, 10, 0, kToday - kDay), false},
      {"11th merge claim on the install day", M, counters(0, 11, 0, kToday), false},
      {"11th merge claim the day after", M, counters(0, 11, 0, kToday - kDay), true},
      {"installed less than a day before today's midnight", M, counters(0, 11, 0, kToday - kDay + 1), false},
      {"install stamp ahead of today (clock put back)", M, counters(0, 11, 0, kToday + kDay), false},
      {"the oldest stamp there is", M, counters(0, 11, 0, std::numeric_limits<std::int64_t>::min()), true},
      {"11th question claim the day after", Q, counters(0, 0, 11, kToday - kDay), true},
      {"merge claims do not count for questions", Q, counters(99, 99, 0, kToday - 5 * kDay), false},
      {"a kind outside the enumeration", static_cast<IntersAdsType>(3), counters(99, 99, 99, 0), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IntersDue(c.data, c.type, kToday), c.due) << c.name;
}

using IntersPacingTest = AdsClockTest;
using namespace std::chrono_literals;

// The flows' two calls: a due moment with no advert ready stays due; a shown advert
// starts its kind's count again, saved.
TEST_F(IntersPacingTest, AMomentIsCountedSavedAndStartsAgainOnceShown) {
  const auto restart = IntersAdsType::RESTART;
  AdsDataMgr::Inst().data.intersRSTimes = 5;
  EXPECT_TRUE(CountIntersMoment(AdsDataMgr::Inst(), restart));
  EXPECT_TRUE(CountIntersMoment(AdsDataMgr::Inst(), restart));  // no advert was ready: the next is due too
  AdsDataMgr::destroy();
  EXPECT_EQ(AdsDataMgr::Inst().GetIntersTimes(restart), 7) << "every count was saved";
  IntersShown(AdsDataMgr::Inst(), restart);
  AdsDataMgr::destroy();
  EXPECT_EQ(AdsDataMgr::Inst().GetIntersTimes(restart), 0);
  for (int i = 1; i <= 5; ++i) EXPECT_FALSE(CountIntersMoment(AdsDataMgr::Inst(), restart)) << i;
  EXPECT_TRUE(CountIntersMoment(AdsDataMgr::Inst(), restart));

  AdsDataMgr::Inst().data.installTime -= Utils::DAY_SECONDS;  // installed yesterday
  AdsDataMgr::Inst().data.intersMGTimes = 10;
  EXPECT_TRUE(CountIntersMoment(AdsDataMgr::Inst(), IntersAdsType::MERGE));
  EXPECT_FALSE(CountIntersMoment(AdsDataMgr::Inst(), IntersAdsType::QUESTION));
}

// By the local clock: a claim is due from its 11th on, and only from the day after the
// install; the restart count is a kind of its own.
TEST_F(IntersPacingTest, ClaimsAreDueAfterTheTenthAndNotOnTheInstallDay) {
  for (auto type : {IntersAdsType::MERGE, IntersAdsType::QUESTION}) {
    SCOPED_TRACE(static_cast<int>(type));
    at(10h);
    AdsDataMgr::Inst().Reset();
    for (int i = 1; i <= 10; ++i) EXPECT_FALSE(CountIntersMoment(AdsDataMgr::Inst(), type)) << i;
    at(23h);
    EXPECT_FALSE(CountIntersMoment(AdsDataMgr::Inst(), type)) << "the 11th, still on the install day";
    at(23h + 59min + 59s);
    EXPECT_FALSE(CountIntersMoment(AdsDataMgr::Inst(), type));
    at(24h);
    EXPECT_TRUE(CountIntersMoment(AdsDataMgr::Inst(), type));
    IntersShown(AdsDataMgr::Inst(), type);
    EXPECT_FALSE(CountIntersMoment(AdsDataMgr::Inst(), type));
    EXPECT_FALSE(CountIntersMoment(AdsDataMgr::Inst(), IntersAdsType::RESTART));
  }
}

}  // namespace
