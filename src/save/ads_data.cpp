/*
 * Converts the advert counters to JSON and back; both functions must use the same key names.
 */
#include "save/ads_data.h"

#include "save/field_reader.h"

Json ToJson(const AdsData& data) {
  Json j;
  j["intersRSTimes"] = data.intersRSTimes;
  j["intersMGTimes"] = data.intersMGTimes;
  j["intersQTTimes"] = data.intersQTTimes;
  j["ver"] = data.ver;
  j["installTime"] = data.installTime;
  return j;
}

bool ReadAdsData(const Json& json, AdsData& data, std::string& why) {
  return ReadFields(json, data, why, [](FieldReader& in, AdsData& next) {
    // Only the three counters are bounded: a stored 250 is read as 100, while ver and installTime
    // are taken without a range.
    in.Int("intersRSTimes", next.intersRSTimes, 0, INTERS_TIMES_MAX)
        .Int("intersMGTimes", next.intersMGTimes, 0, INTERS_TIMES_MAX)
        .Int("intersQTTimes", next.intersQTTimes, 0, INTERS_TIMES_MAX)
        .Int("ver", next.ver)
        .Long("installTime", next.installTime);
  });
}
