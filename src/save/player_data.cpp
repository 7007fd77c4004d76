#include "save/player_data.h"

#include "rules/xm_earned.h"
#include "save/field_reader.h"
#include "save/field_writer.h"

namespace {

// The field tables: each key is named here once, for writing and for reading. `f` is a
// FieldWriter (over a const record) or a FieldReader.
template <class Fields, class Game>
void gameFields(Fields& f, Game& g) {
  f.Long("score", g.score, 0, SCORE_MAX)
      .Int("revive", g.revive, 0, REVIVE_MAX)
      .Bool("end", g.end)
      .IntList("fireNums", g.fireNums, FIRE_QUEUE_MAX)
      .IntList("grids", g.grids)
      .Int("mt", g.mt);
}

template <class Fields, class Reward>
void owedFields(Fields& f, Reward& r) {
  f.Int("got", r.got, 0, 1).Int("block", r.block).Int("type", r.type);
}

template <class Fields, class Data>
void playerFields(Fields& f, Data& d) {
  f.Int("coin", d.coin, 0, COUNT_MAX)
      .Long("scoreBest", d.scoreBest, 0, SCORE_MAX)
      .Int("bombCnt", d.bombCnt, 0, COUNT_MAX)
      .Int("horiCnt", d.horiCnt, 0, COUNT_MAX)
      .Int("vertCnt", d.vertCnt, 0, COUNT_MAX)
      .Bool("privacy", d.privacy)
      .Bool("guided", d.guided)
      .Object("gameData", d.gameData, [](auto& nested, auto& game) { gameFields(nested, game); })
      .Int("ver", d.ver)
      .ObjectList("owed", d.owed, [](auto& nested, auto& reward) { owedFields(nested, reward); }, OWED_MAX,
                  [](const OwedReward& r) { return XMCanEarn(r.got != 0, r.block, r.type); }, "a reward the game gives");
}

auto gameTable = [](auto& f, auto& g) { gameFields(f, g); };
auto playerTable = [](auto& f, auto& d) { playerFields(f, d); };
auto owedTable = [](auto& f, auto& r) { owedFields(f, r); };

}  // namespace

Json ToJson(const MGame& game) { return FieldWriter::Write(game, gameTable); }
Json ToJson(const PlayerData& data) { return FieldWriter::Write(data, playerTable); }
Json ToJson(const OwedReward& reward) { return FieldWriter::Write(reward, owedTable); }

bool ReadPlayerData(const Json& json, PlayerData& data, std::string& why) {
  return ReadEachField(json, data, why, playerTable);
}

bool PastTheLesson(const PlayerData& data) { return data.scoreBest > 0 || data.gameData.revive > 0; }
