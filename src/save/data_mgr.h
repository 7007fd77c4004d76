#pragma once
#include <cstdint>
#include <filesystem>

#include "save/player_data.h"
#include "save/prop_type.h"
#include "save/record_store.h"
#include "save/storage.h"
#include "save/store_paths.h"
#include "save/store_singleton.h"

// Keeps the player's record in memory and in pdf/pd.dat under the persistent data
// directory. Created and loaded on first use; lives until destroy().
class DataMgr : public StoreSingleton<DataMgr> {
 public:
  // Fixed on first use from the persistent data directory.
  static const std::filesystem::path& pdDir();
  static const std::filesystem::path& pdFile();

  std::int32_t Coin() const { return data.coin; }
  std::int64_t ScoreBest() const { return data.scoreBest; }
  std::int32_t BombCnt() const { return data.bombCnt; }
  std::int32_t HoriCnt() const { return data.horiCnt; }
  std::int32_t VertCnt() const { return data.vertCnt; }
  std::int32_t VersionCode() const { return data.ver; }
  // The running game itself; the game controller changes it in place.
  MGame& GameData() { return data.gameData; }
  // Rewards earned and not claimed yet, oldest first; the economy edits them in place.
  std::vector<OwedReward>& Owed() { return data.owed; }

  // Each returns the new, clamped value; spending passes a negative amount.
  std::int32_t AddCoin(std::int32_t coinToAdd, bool flush);
  std::int32_t AddBomb(std::int32_t cntToAdd, bool flush);
  std::int32_t AddHori(std::int32_t cntToAdd, bool flush);
  std::int32_t AddVert(std::int32_t cntToAdd, bool flush);
  std::int32_t _addPropCnt(PropType propType, std::int32_t cntToAdd, bool flush);

  // Adds `score` to the running game's score, held within 0 to SCORE_MAX, and returns
  // the new score; with `raiseBest` the best score follows it (not for the lesson's
  // shots). 0 adds nothing and only lets the best follow.
  std::int64_t AddScore(std::int64_t score, bool raiseBest, bool flush);
  // Empties the running game in place, so references to it stay valid.
  void ClearGame(bool flush);

  bool PrivacyPolicy() const { return data.privacy; }
  void PrivacyPolicy(bool value);
  bool Guided() const { return data.guided; }
  void Guided(bool value);

  // Every default restored (the running game too) and saved.
  void Reset();
  // Resets the store (loading it first if there is none), saves it and drops it, so the
  // next Inst() reads the file again. Static: no member of the dropped store runs after.
  // References taken before it are dead.
  static void Clear();

  void SaveGame();
  void LoadGame();

  PlayerData data;

  DataMgr(const DataMgr&) = delete;
  DataMgr& operator=(const DataMgr&) = delete;
  ~DataMgr() = default;

 private:
  friend class StoreSingleton<DataMgr>;
  struct Key {
    explicit Key() = default;
  };

 public:
  explicit DataMgr(Key);
  // A record of its own in `paths` (a test's, a tool's), loaded at once; the process's
  // record is the singleton.
  explicit DataMgr(StorePaths paths, Storage& storage = ProcessStorage());

 private:
  void initValues();

  StorePaths _paths;    // before the store, which borrows them
  RecordStore _store;  // the file: loading, the unreadable-file rule, saving
};
