#pragma once
#include <cstdint>
#include <filesystem>

#include "save/ads_data.h"
#include "save/record_store.h"
#include "save/storage.h"
#include "save/store_paths.h"
#include "save/store_singleton.h"

// The interstitial counters: one persisted counter per kind of moment, kept in
// pdf/ads.dat under the persistent data directory. Created and loaded on first use.
// When a moment is due for an advert is the pacing's to say (inters_pacing.h).
class AdsDataMgr : public StoreSingleton<AdsDataMgr> {
 public:
  static const std::filesystem::path& pdDir();
  static const std::filesystem::path& pdFile();

  // The counter of `type`; 0 for a value outside the enumeration.
  std::int32_t GetIntersTimes(IntersAdsType type) const;
  // One more moment of `type`, held within 0 to 100.
  void AddIntersTimes(IntersAdsType type, bool flush);
  // Starts the count of `type` again after its advert was shown; returns 0.
  std::int32_t ResetIntersTimes(IntersAdsType type, bool flush);
  std::int32_t VersionCode() const { return data.ver; }

  // Fresh values (install stamp today) saved.
  void Reset();
  // Resets the store (loading it first if there is none), saves it and drops it, so the
  // next Inst() reads the file again. Static: no member of the dropped store runs after.
  // References taken before it are dead.
  static void Clear();

  void SaveGame();
  void LoadGame();

  AdsData data;

 private:
  friend class StoreSingleton<AdsDataMgr>;
  struct Key {
    explicit Key() = default;
  };

 public:
  explicit AdsDataMgr(Key);
  // Counters of their own in `paths` (a test's, a tool's), loaded at once; the process's
  // are the singleton.
  explicit AdsDataMgr(StorePaths paths, Storage& storage = ProcessStorage());
  AdsDataMgr(const AdsDataMgr&) = delete;
  AdsDataMgr& operator=(const AdsDataMgr&) = delete;

 private:
  void initValues();

  StorePaths _paths;    // before the store, which borrows them
  RecordStore _store;  // the file: loading, the unreadable-file rule, saving
};
