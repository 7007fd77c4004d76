#include "save/data_mgr.h"

#include <algorithm>
#include <utility>

#include "save/clamp.h"
#include "save/save_status.h"
#include "save/store_paths.h"
#include "save/record_file.h"
#include "ground/logger.h"

namespace {

const StorePaths& paths() {
  static const StorePaths p = MakeStorePaths("DataMgr", "pdf", "pd.dat");
  return p;
}

}  // namespace

const std::filesystem::path& DataMgr::pdDir() { return paths().dir; }
const std::filesystem::path& DataMgr::pdFile() { return paths().file; }

DataMgr::DataMgr(Key) : DataMgr(paths()) {}

DataMgr::DataMgr(StorePaths paths, Storage& storage) : _paths(std::move(paths)), _store(_paths, "DataMgr", storage) {
  Logger::Log("DataMgr constructor");
  Logger::LogFormat("DataMgr pdFile: {0}", _paths.file.string());
  initValues();
  LoadGame();
}

void DataMgr::initValues() { data = PlayerData{}; }

std::int32_t DataMgr::AddCoin(std::int32_t coinToAdd, bool flush) {
  // A negative amount spends, and the result stops at 0: 3 coins plus -5 leaves 0, not -2.
  AddClamped(data.coin, coinToAdd, COUNT_MAX);
  if (flush) SaveGame();
  return data.coin;
}

std::int32_t DataMgr::AddBomb(std::int32_t cntToAdd, bool flush) {
  return _addPropCnt(PropType::BOMB, cntToAdd, flush);
}
std::int32_t DataMgr::AddHori(std::int32_t cntToAdd, bool flush) {
  return _addPropCnt(PropType::HORIZONTAL, cntToAdd, flush);
}
std::int32_t DataMgr::AddVert(std::int32_t cntToAdd, bool flush) {
  return _addPropCnt(PropType::VERTICAL, cntToAdd, flush);
}

// Shared by the three prop counters, each held within 0 and COUNT_MAX. The new count is returned,
// not the amount actually added.
std::int32_t DataMgr::_addPropCnt(PropType propType, std::int32_t cntToAdd, bool flush) {
  std::int32_t count = 0;
  switch (propType) {
    case PropType::BOMB: count = AddClamped(data.bombCnt, cntToAdd, COUNT_MAX); break;
    case PropType::HORIZONTAL: count = AddClamped(data.horiCnt, cntToAdd, COUNT_MAX); break;
    case PropType::VERTICAL: count = AddClamped(data.vertCnt, cntToAdd, COUNT_MAX); break;
    default:
      Logger::AssertFormat(false, "DataMgr._addPropCnt prop type: {0} not handled", static_cast<int>(propType));
  }
  if (flush) SaveGame();
  return count;
}

std::int64_t DataMgr::AddScore(std::int64_t score, bool raiseBest, bool flush) {
  std::int64_t& now = data.gameData.score;
  // Both are within 0 to 2^53 here, so the sum cannot overflow.
  if (score > 0) now = std::min(SCORE_MAX, now + std::min(score, SCORE_MAX));
  if (raiseBest) data.scoreBest = std::max(data.scoreBest, now);
  if (flush) SaveGame();
  return now;
}

// Empties the current game only; coins, props, flags and scoreBest survive, so a new best has to
// be taken over separately.
void DataMgr::ClearGame(bool flush) {
  auto& game = data.gameData;
  game.fireNums.clear();
  game.grids.clear();
  game.score = 0;
  game.revive = 0;
  game.mt = 0;
  game.end = false;
  if (flush) SaveGame();
}

void DataMgr::PrivacyPolicy(bool value) {
  // An unchanged value returns early and spares a file write.
  if (data.privacy == value) return;
  data.privacy = value;
  SaveGame();
}

void DataMgr::Guided(bool value) {
  if (data.guided == value) return;
  data.guided = value;
  SaveGame();
}

void DataMgr::Reset() {
  initValues();
  SaveGame();
}

void DataMgr::Clear() {
  // Reset writes the defaults to the file before the store is dropped, so the next load finds them
  // and not the old progress.
  Inst().Reset();
  destroy();
}

void DataMgr::SaveGame() { _store.Save(ToJson(data)); }

void DataMgr::LoadGame() {
  _store.Load([this](const Json& json, std::string& why) { return ReadPlayerData(json, data, why); });
  // Starting the lesson again would throw the running game away.
  if (!data.guided && PastTheLesson(data)) {
    Logger::LogError("DataMgr.LoadGame the record holds play past the lesson but not its flag: the lesson is done");
    data.guided = true;
  }
  // The player's game is kept, not played: the HUD says so instead of the plain notice.
  if (_store.Refused()) SaveStatus::ReportUnread(pdFile().string(), _store.Refusal());
}
