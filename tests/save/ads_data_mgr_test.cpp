/*
 * Checks when an advert of each kind falls due, with the clock under the test's control. Restarts
 * depend on their count alone; merges and questions also need the install day to be over. The
 * store is a singleton: destroy drops it, and the next Inst loads the file again, which is how the
 * tests tell saved values from those held in memory. The second argument of the add and reset
 * calls decides whether the change is written to the file.
 */
#include <gmock/gmock.h>

#include <chrono>

#include "save/nrbf.h"
#include "save_fixture.h"

namespace {

using namespace std::chrono;

// The counters run against a clock the test moves: 10:00 local on the install day.
class AdsDataMgrTest : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    // The lambda reads _now on each call, so at() moves the time without setting a new clock.
    Utils::SetClock([this] { return _now; });
    at(0h + 10h);
  }
  // `sinceInstallMidnight` counts from local midnight of the install day.
  void at(system_clock::duration sinceInstallMidnight) {
    // Local midnight as a UTC instant: in a zone two hours ahead it is 22:00 UTC on the day
    // before, hence the subtraction.
    const auto installMidnightUtc = sys_days{2026y / 12 / 22} - localOffset();
    _now = installMidnightUtc + sinceInstallMidnight;
  }
  // The stored stamp counts seconds to midnight on the local calendar, so unlike _now it takes no
  // zone offset.
  static std::int64_t installDay() { return Utils::Seconds(local_days{2026y / 12 / 22}); }

 private:
  // The zone offset of the process's zone at the install day, so the tests hold in any TZ.
  static seconds localOffset() {
    const sys_seconds probe = sys_days{2026y / 12 / 22} + 12h;
    return Utils::ToLocal(probe).time_since_epoch() - probe.time_since_epoch();
  }
  system_clock::time_point _now;
};

TEST_F(AdsDataMgrTest, WithoutAFileCountersAreZeroAndTheInstallDayIsToday) {
  auto& store = AdsDataMgr::Inst();
  for (auto type : {IntersAdsType::RESTART, IntersAdsType::MERGE, IntersAdsType::QUESTION})
    EXPECT_EQ(store.GetIntersTimes(type), 0);
  EXPECT_EQ(store.data.installTime, installDay());
  // Loading alone writes nothing; the file appears with the first saving call.
  EXPECT_FALSE(fs::exists(AdsDataMgr::pdFile()));
  store.AddIntersTimes(IntersAdsType::MERGE, true);
  const auto text = R"({"intersRSTimes":0,"intersMGTimes":1,"intersQTTimes":0,"ver":0,"installTime":)" +
                    std::to_string(installDay()) + "}";
  EXPECT_EQ(ReadBytes(AdsDataMgr::pdFile()), EncodeStringRecord(text));
}

TEST_F(AdsDataMgrTest, TheSixthRestartIsDueAndAShownAdvertStartsTheCountAgain) {
  auto& store = AdsDataMgr::Inst();
  const auto restart = IntersAdsType::RESTART;
  for (int i = 1; i <= 5; ++i) {
    store.AddIntersTimes(restart, false);
    EXPECT_FALSE(store.CanShowIntersAds(restart)) << i;
  }
  store.AddIntersTimes(restart, false);
  EXPECT_TRUE(store.CanShowIntersAds(restart));
  store.AddIntersTimes(restart, false);  // no advert was ready: still due
  EXPECT_TRUE(store.CanShowIntersAds(restart));
  EXPECT_EQ(store.ResetIntersTimes(restart, true), 0);
  for (int i = 1; i <= 5; ++i) {
    store.AddIntersTimes(restart, false);
    EXPECT_FALSE(store.CanShowIntersAds(restart)) << i;
  }
  // The five adds after the reset were not saved, so the reload finds the 0 that the reset wrote.
  AdsDataMgr::destroy();
  EXPECT_EQ(AdsDataMgr::Inst().GetIntersTimes(restart), 0) << "the reset was saved";
}

TEST_F(AdsDataMgrTest, ClaimsAreDueAfterTheTenthAndNotOnTheInstallDay) {
  for (auto type : {IntersAdsType::MERGE, IntersAdsType::QUESTION}) {
    SCOPED_TRACE(static_cast<int>(type));
    // The first round leaves the clock at 24h. It must go back before Reset, which stamps the
    // install day from the clock; otherwise the second round would start a day late.
    at(10h);
    AdsDataMgr::Inst().Reset();
    auto& store = AdsDataMgr::Inst();
    for (int i = 0; i < 10; ++i) store.AddIntersTimes(type, true);
    at(23h);
    EXPECT_FALSE(store.CanShowIntersAds(type));
    store.AddIntersTimes(type, true);  // the 11th, still on the install day
    at(23h + 59min + 59s);
    EXPECT_FALSE(store.CanShowIntersAds(type));
    at(24h);
    EXPECT_TRUE(store.CanShowIntersAds(type));
    store.ResetIntersTimes(type, true);
    EXPECT_FALSE(store.CanShowIntersAds(type));
    EXPECT_FALSE(store.CanShowIntersAds(IntersAdsType::RESTART));
  }
}

TEST_F(AdsDataMgrTest, TheInstallStampSurvivesReloadsUntilReset) {
  AdsDataMgr::Inst().AddIntersTimes(IntersAdsType::RESTART, true);
  at(24h * 3 + 5h);
  AdsDataMgr::destroy();
  EXPECT_EQ(AdsDataMgr::Inst().data.installTime, installDay());
  AdsDataMgr::Clear();
  // The new stamp is the midnight of the third day after; the 5 hours are dropped.
  EXPECT_EQ(AdsDataMgr::Inst().data.installTime, installDay() + 3 * Utils::DAY_SECONDS);
}

TEST_F(AdsDataMgrTest, CountersStayWithinTheirRangeAndUnknownKindsCountNothing) {
  auto& store = AdsDataMgr::Inst();
  store.data.intersQTTimes = 100;
  store.AddIntersTimes(IntersAdsType::QUESTION, false);
  EXPECT_EQ(store.GetIntersTimes(IntersAdsType::QUESTION), 100);

  const auto unknown = static_cast<IntersAdsType>(3);
  const AdsData before = store.data;
  store.AddIntersTimes(unknown, true);
  EXPECT_EQ(store.data, before);
  EXPECT_TRUE(fs::exists(AdsDataMgr::pdFile())) << "a flush saves whatever the kind";
  EXPECT_EQ(store.GetIntersTimes(unknown), 0);
  EXPECT_EQ(store.ResetIntersTimes(unknown, false), 0);
  EXPECT_FALSE(store.CanShowIntersAds(unknown));
  EXPECT_EQ(store.data, before);

  // Counters are clamped to 0..100 without an error. 4000000000 must be clamped before it is
  // narrowed: in 32 bits it would wrap to -294967296 and end as 0, not 100. Subtracting the
  // smallest 64-bit install time from the present would overflow, yet the merge advert must still
  // come out as due.
  WriteBytes(AdsDataMgr::pdFile(),
             EncodeStringRecord(R"({"installTime":-9223372036854775808,"intersRSTimes":-4,)"
                                R"("intersMGTimes":4000000000,"intersQTTimes":101,"other":1})"));
  AdsDataMgr::destroy();
  const auto& loaded = AdsDataMgr::Inst().data;
  EXPECT_EQ(loaded.intersRSTimes, 0);
  EXPECT_EQ(loaded.intersMGTimes, 100);
  EXPECT_EQ(loaded.intersQTTimes, 100);
  EXPECT_TRUE(AdsDataMgr::Inst().CanShowIntersAds(IntersAdsType::MERGE));
  EXPECT_TRUE(errors.empty());
}

}  // namespace
