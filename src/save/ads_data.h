#pragma once
#include <cstdint>
#include <string>

#include "save/record_file.h"

// The moments at which an interstitial may be shown.
enum class IntersAdsType : std::int32_t { RESTART = 0, MERGE = 1, QUESTION = 2 };

inline constexpr std::int32_t INTERS_TIMES_MAX = 100;

// The stored interstitial counters: moments counted since the last advert of each kind.
struct AdsData {
  std::int32_t intersRSTimes = 0;
  std::int32_t intersMGTimes = 0;
  std::int32_t intersQTTimes = 0;
  std::int32_t ver = 0;
  std::int64_t installTime = 0;  // local midnight of the day the record was created

  bool operator==(const AdsData&) const = default;
};

// The record's JSON, keys in field order.
Json ToJson(const AdsData& data);

// Reads the keys `json` holds over `data` field by field (a wrong one keeps its value and
// is named in `why`, and the result is false). The
// counters are brought into 0 to 100.
bool ReadAdsData(const Json& json, AdsData& data, std::string& why);
