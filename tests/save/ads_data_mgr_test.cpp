#include <gmock/gmock.h>

#include <chrono>

#include "ads_clock_fixture.h"
#include "save/inters_pacing.h"
#include "save/nrbf.h"

namespace {

using namespace std::chrono;

using AdsDataMgrTest = AdsClockTest;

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

TEST_F(AdsDataMgrTest, AResetCountIsSaved) {
  auto& store = AdsDataMgr::Inst();
  const auto restart = IntersAdsType::RESTART;
  for (int i = 0; i < 7; ++i) store.AddIntersTimes(restart, false);
  EXPECT_EQ(store.GetIntersTimes(restart), 7);
  EXPECT_EQ(store.ResetIntersTimes(restart, true), 0);
  store.AddIntersTimes(IntersAdsType::MERGE, false);
  AdsDataMgr::destroy();
  EXPECT_EQ(AdsDataMgr::Inst().GetIntersTimes(restart), 0) << "the reset was saved";
  EXPECT_EQ(AdsDataMgr::Inst().GetIntersTimes(IntersAdsType::MERGE), 0) << "an unflushed count was not";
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
  EXPECT_EQ(store.data, before);

  WriteBytes(AdsDataMgr::pdFile(),
             EncodeStringRecord(R"({"installTime":-9223372036854775808,"intersRSTimes":-4,)"
                                R"("intersMGTimes":4000000000,"intersQTTimes":101,"other":1})"));
  AdsDataMgr::destroy();
  const auto& loaded = AdsDataMgr::Inst().data;
  EXPECT_EQ(loaded.intersRSTimes, 0);
  EXPECT_EQ(loaded.intersMGTimes, 100);
  EXPECT_EQ(loaded.intersQTTimes, 100);
  EXPECT_TRUE(IntersDue(loaded, IntersAdsType::MERGE, installDay())) << "the oldest stamp is long past";
  EXPECT_TRUE(errors.empty());
}

}  // namespace
