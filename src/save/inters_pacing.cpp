#include "save/inters_pacing.h"

#include "ground/time_utils.h"
#include "save/ads_data_mgr.h"

namespace {

// At least one whole day lies between the install midnight and today's; written so
// that no stored stamp can overflow it.
bool afterInstallDay(std::int64_t installTime, std::int64_t today) {
  return installTime < today - (Utils::DAY_SECONDS - 1);
}

}  // namespace

bool IntersDue(const AdsData& data, IntersAdsType type, std::int64_t today) {
  switch (type) {
    case IntersAdsType::RESTART: return data.intersRSTimes > INTERS_RESTART_THRESHOLD;
    case IntersAdsType::MERGE:
      return data.intersMGTimes > INTERS_MERGE_THRESHOLD && afterInstallDay(data.installTime, today);
    case IntersAdsType::QUESTION:
      return data.intersQTTimes > INTERS_QUESTION_THRESHOLD && afterInstallDay(data.installTime, today);
  }
  return false;
}

bool CountIntersMoment(AdsDataMgr& counters, IntersAdsType type) {
  counters.AddIntersTimes(type, true);
  return IntersDue(counters.data, type, Utils::SecondsZero(Utils::Now()));
}

void IntersShown(AdsDataMgr& counters, IntersAdsType type) { counters.ResetIntersTimes(type, true); }
