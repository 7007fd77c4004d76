#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "save/record_file.h"

// Ranges every stored value is brought into when read, so no file can make later
// arithmetic overflow.
inline constexpr std::int32_t COUNT_MAX = 9999999;  // coins and each prop count
inline constexpr std::int32_t REVIVE_MAX = 10000;
// Scores stay exact in any JSON reader and far from 64-bit overflow.
inline constexpr std::int64_t SCORE_MAX = (std::int64_t{1} << 53) - 1;
// The fire queue holds the three blocks shown and the props put in front of them; a
// longer list in a file is damage and keeps only its first entries.
inline constexpr std::size_t FIRE_QUEUE_MAX = 1024;

// The running game, resumed after the app is closed.
struct MGame {
  std::int64_t score = 0;
  std::int32_t revive = 0;  // revives used in this game
  bool end = false;         // the wall reached the line; such a game is discarded on resume
  std::vector<std::int32_t> fireNums;  // the fire queue, first block first
  std::vector<std::int32_t> grids;     // the 54 cells in index order, or empty
  std::int32_t mt = 0;                 // the grid's highest type got

  bool operator==(const MGame&) const = default;
};

// A reward a hit earned that the reward dialog has still to offer: kept in the record
// from the landing on, so a kill cannot lose it. `block` earned it, `type` is granted
// (already drawn for a question block); `got` false is a notice that grants nothing.
struct OwedReward {
  std::int32_t got = 1;  // 1 or 0, as stored
  std::int32_t block = 0;
  std::int32_t type = 0;
  bool operator==(const OwedReward&) const = default;
};
// More than any chain earns; a longer list in a file is cut there.
inline constexpr std::size_t OWED_MAX = 256;

// The player's record: balances, flags and the running game.
struct PlayerData {
  std::int32_t coin = 200;
  std::int64_t scoreBest = 0;
  std::int32_t bombCnt = 0;
  std::int32_t horiCnt = 0;
  std::int32_t vertCnt = 0;
  bool privacy = false;
  bool guided = false;  // the tutorial has been completed
  MGame gameData;
  std::int32_t ver = 0;  // always 0; nothing reads it
  std::vector<OwedReward> owed;  // oldest first

  bool operator==(const PlayerData&) const = default;
};

// The record's JSON, keys in field order.
Json ToJson(const MGame& game);
Json ToJson(const PlayerData& data);
Json ToJson(const OwedReward& reward);

// Whether the record shows play past the first game's lesson, whatever its `guided` flag
// reads (a file may hold it as 1, or lose it): the lesson's shots never raise the best
// score and it has no revives, so a best score or a revive is only ever earned past it.
bool PastTheLesson(const PlayerData& data);

// Reads the keys `json` holds over `data`, field by field: a field holding the wrong kind
// of value keeps what `data` had, the others are read, and `why` names the wrong ones
// (false then). Counts and scores are brought into their ranges; an owed reward that is
// none the game gives (`XMCanEarn`) is dropped and named too.
bool ReadPlayerData(const Json& json, PlayerData& data, std::string& why);
