/*
 * Turns the player's record and its running game into JSON and back. The key names in the writers
 * and the reader must stay the same, because the reader skips unknown keys and leaves the field of
 * a missing key alone, so a mismatch would lose a value without any error.
 */
#include "save/player_data.h"

#include "save/field_reader.h"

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
  return j;
}

bool ReadPlayerData(const Json& json, PlayerData& data, std::string& why) {
  return ReadFields(json, data, why, [](FieldReader& in, PlayerData& next) {
    // Out-of-range balances are clamped, not refused: a coin value of -5 is read as 0 and 20000000
    // as 9999999. For ver, mt and the list elements, only the 32-bit range is checked.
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
  });
}
