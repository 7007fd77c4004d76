#include "save/ads_data_mgr.h"

#include <utility>

#include "save/clamp.h"
#include "save/store_paths.h"
#include "ground/logger.h"
#include "ground/time_utils.h"

namespace {

// The counter of a kind of moment (const or not), or null outside the enumeration.
template <class Data>
auto* counterOf(Data& data, IntersAdsType type) {
  using Counter = decltype(&data.intersRSTimes);
  switch (type) {
    case IntersAdsType::RESTART: return &data.intersRSTimes;
    case IntersAdsType::MERGE: return &data.intersMGTimes;
    case IntersAdsType::QUESTION: return &data.intersQTTimes;
  }
  return Counter{nullptr};
}

const StorePaths& paths() {
  // The paths are worked out on the first call and reused afterwards.
  static const StorePaths p = MakeStorePaths("AdsDataMgr", "pdf", "ads.dat");
  return p;
}

}  // namespace

const std::filesystem::path& AdsDataMgr::pdDir() { return paths().dir; }
const std::filesystem::path& AdsDataMgr::pdFile() { return paths().file; }

AdsDataMgr::AdsDataMgr(Key) : AdsDataMgr(paths()) {}

AdsDataMgr::AdsDataMgr(StorePaths paths, Storage& storage)
    : _paths(std::move(paths)), _store(_paths, "AdsDataMgr", storage) {
  Logger::Log("AdsDataMgr constructor");
  initValues();
  LoadGame();
}

void AdsDataMgr::initValues() {
  data = AdsData{};
  data.installTime = Utils::SecondsZero(Utils::Now());
}

std::int32_t AdsDataMgr::GetIntersTimes(IntersAdsType type) const {
  const auto* c = counterOf(data, type);
  return c ? *c : 0;
}

void AdsDataMgr::AddIntersTimes(IntersAdsType type, bool flush) {
  // An unknown type changes no counter, but flush still saves. At 100 the count stays at 100.
  if (auto* c = counterOf(data, type)) AddClamped(*c, 1, INTERS_TIMES_MAX);
  if (flush) SaveGame();
}

std::int32_t AdsDataMgr::ResetIntersTimes(IntersAdsType type, bool flush) {
  if (auto* c = counterOf(data, type)) *c = 0;
  if (flush) SaveGame();
  return 0;
}

void AdsDataMgr::Reset() {
  initValues();
  SaveGame();
}

void AdsDataMgr::Clear() {
  Inst().Reset();
  destroy();
}

void AdsDataMgr::SaveGame() { _store.Save(ToJson(data)); }

void AdsDataMgr::LoadGame() {
  _store.Load([this](const Json& json, std::string& why) { return ReadAdsData(json, data, why); });
}
