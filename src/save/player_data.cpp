#include "save/player_data.h"

#include "save/field_reader.h"

#include <string>
#include <utility>

#include "ground/logger.h"

Json ToJson(const MGame& game) {
  Json j;
  j["score"] = game.score;
  j["revive"] = game.revive;
  j["end"] = game.end;
  j["fireNums"] = game.fireNums;
  j["grids"] = game.grids;
  j["mt"] = game.mt;
  return j;
}

Json ToJson(const PlayerData& data) {
  Json j;
  j["coin"] = data.coin;
  j["scoreBest"] = data.scoreBest;
  j["bombCnt"] = data.bombCnt;
  j["horiCnt"] = data.horiCnt;
  j["vertCnt"] = data.vertCnt;
  j["privacy"] = data.privacy;
  j["guided"] = data.guided;
  j["gameData"] = ToJson(data.gameData);
  j["ver"] = data.ver;
  // Only while something is owed: a record without rewards stays as it always was.
  if (data.owed.empty()) return j;
  Json owed = Json::array();
  for (const OwedReward& r : data.owed) owed.push_back(ToJson(r));
  j["owed"] = std::move(owed);
  return j;
}

Json ToJson(const OwedReward& reward) {
  Json j;
  j["got"] = reward.got ? 1 : 0;
  j["block"] = reward.block;
  j["type"] = reward.type;
  return j;
}

namespace {

// Entries that are not small objects of whole numbers are dropped one by one, so one
// bad entry costs only itself.
std::vector<OwedReward> readOwed(const Json& list) {
  std::vector<OwedReward> owed;
  if (!list.is_array()) {
    Logger::LogError("PlayerData owed is not a list; read as none");
    return owed;
  }
  for (const Json& entry : list) {
    if (owed.size() == OWED_MAX) {
      Logger::LogErrorFormat("PlayerData owed holds {0} entries; kept the first {1}", list.size(), OWED_MAX);
      break;
    }
    OwedReward r;
    std::int32_t got = 1;
    std::string why;
    if (!entry.is_object() || !ReadFields(entry, r, why, [&got](FieldReader& in, OwedReward& next) {
          in.Int("got", got, 0, 1).Int("block", next.block).Int("type", next.type);
        })) {
      Logger::LogErrorFormat("PlayerData owed entry {0} dropped: {1}", entry.dump(), why);
      continue;
    }
    r.got = got != 0;
    owed.push_back(r);
  }
  return owed;
}

// A record without the key keeps what it holds (a new player's: none).
bool readOwedInto(const Json& json, PlayerData& data) {
  if (const auto it = json.find("owed"); it != json.end()) data.owed = readOwed(*it);
  return true;
}

}  // namespace

bool ReadPlayerData(const Json& json, PlayerData& data, std::string& why) {
  return ReadFields(json, data, why, [](FieldReader& in, PlayerData& next) {
    in.Int("coin", next.coin, 0, COUNT_MAX)
        .Long("scoreBest", next.scoreBest, 0, SCORE_MAX)
        .Int("bombCnt", next.bombCnt, 0, COUNT_MAX)
        .Int("horiCnt", next.horiCnt, 0, COUNT_MAX)
        .Int("vertCnt", next.vertCnt, 0, COUNT_MAX)
        .Bool("privacy", next.privacy)
        .Bool("guided", next.guided)
        .Object("gameData",
                [&game = next.gameData](FieldReader& g) {
                  g.Long("score", game.score, 0, SCORE_MAX)
                      .Int("revive", game.revive, 0, REVIVE_MAX)
                      .Bool("end", game.end)
                      .IntList("fireNums", game.fireNums)
                      .IntList("grids", game.grids)
                      .Int("mt", game.mt);
                })
        .Int("ver", next.ver);
  }) && readOwedInto(json, data);
}
