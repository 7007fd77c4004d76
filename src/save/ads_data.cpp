#include "save/ads_data.h"

#include "save/field_reader.h"
#include "save/field_writer.h"

namespace {

// The field table: each key named once, for writing and for reading.
auto adsTable = [](auto& f, auto& d) {
  f.Int("intersRSTimes", d.intersRSTimes, 0, INTERS_TIMES_MAX)
      .Int("intersMGTimes", d.intersMGTimes, 0, INTERS_TIMES_MAX)
      .Int("intersQTTimes", d.intersQTTimes, 0, INTERS_TIMES_MAX)
      .Int("ver", d.ver)
      .Long("installTime", d.installTime);
};

}  // namespace

Json ToJson(const AdsData& data) { return FieldWriter::Write(data, adsTable); }

bool ReadAdsData(const Json& json, AdsData& data, std::string& why) { return ReadEachField(json, data, why, adsTable); }
