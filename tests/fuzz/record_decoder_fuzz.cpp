// Feeds arbitrary bytes to the decoder of stored records and checks what comes out.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "save/ads_data.h"
#include "save/nrbf.h"
#include "save/player_data.h"

namespace {

// Aborts instead of using assert, so the checks also work in builds with NDEBUG and the fuzzer
// sees a crash.
void check(bool condition) {
  if (!condition) std::abort();
}

// Both ends count as inside.
bool inRange(std::int64_t v, std::int64_t lo, std::int64_t hi) { return v >= lo && v <= hi; }

void checkPlayerData(const Json& json) {
  PlayerData data;
  std::string why;
  if (!ReadPlayerData(json, data, why)) {
    check(data == PlayerData{});  // a failed read leaves the record untouched
    return;
  }
  check(inRange(data.coin, 0, COUNT_MAX) && inRange(data.bombCnt, 0, COUNT_MAX) &&
        inRange(data.horiCnt, 0, COUNT_MAX) && inRange(data.vertCnt, 0, COUNT_MAX));
  check(inRange(data.scoreBest, 0, SCORE_MAX) && inRange(data.gameData.score, 0, SCORE_MAX));
  check(inRange(data.gameData.revive, 0, REVIVE_MAX));
  PlayerData again;
  // Writing the accepted data and reading it back must succeed and give an equal value.
  check(ReadPlayerData(ToJson(data), again, why) && again == data);
}

void checkAdsData(const Json& json) {
  AdsData data;
  std::string why;
  // After a failed read nothing is claimed about `data`.
  if (!ReadAdsData(json, data, why)) return;
  check(inRange(data.intersRSTimes, 0, INTERS_TIMES_MAX) && inRange(data.intersMGTimes, 0, INTERS_TIMES_MAX) &&
        inRange(data.intersQTTimes, 0, INTERS_TIMES_MAX));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const auto record = DecodeStringRecord(std::string_view(reinterpret_cast<const char*>(bytes), size));
  if (!record.ok) return 0;
  // A valid record spends at least 24 bytes besides its text, so the text can never be longer than
  // the input allows.
  check(record.text.size() + 24 <= size);
  // Compares the texts, not the bytes, so the input need not match what the encoder writes.
  check(DecodeStringRecord(EncodeStringRecord(record.text)).text == record.text);
  // Exceptions are off, so malformed text gives a discarded value and ends the run normally.
  const auto json = Json::parse(record.text, nullptr, false);
  if (json.is_discarded()) return 0;
  checkPlayerData(json);
  checkAdsData(json);
  return 0;
}
