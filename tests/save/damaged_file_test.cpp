#include <gmock/gmock.h>

#include <functional>

#include "save/nrbf.h"
#include "save/player_data.h"
#include "save_fixture.h"

namespace {

using ::testing::HasSubstr;

struct Damage {
  const char* name;
  std::string bytes;
};

// A valid file of a record that differs from the defaults, so a half-read file would show.
std::string goodPlayerFile() {
  PlayerData data;
  data.coin = 555;
  data.gameData.grids.assign(54, 2);
  return EncodeStringRecord(ToJson(data).dump());
}

// Works on its own copy, so one good file can serve many cases.
std::string flip(std::string bytes, std::size_t at, unsigned char mask) {
  bytes[at] = static_cast<char>(bytes[at] ^ mask);
  return bytes;
}

// The record around the text is valid, so a failure can come only from the JSON.
std::string stream(std::string_view json) { return EncodeStringRecord(json); }

// Damage that any record file can suffer, whatever its record.
std::vector<Damage> streamDamage(const std::string& good) {
  // After the 17-byte header come the record type at 17, a four-byte id at 18, the length from 22
  // in groups of seven bits with the lowest first, the text and a closing 0x0b. So ff ff ff ff 07
  // means 2^31-1, although two bytes of text follow. The handmade records pass their size
  // explicitly, because a plain C string would stop at the first zero byte.
  const std::string header = good.substr(0, 17);
  return {
      {"empty", ""},
      {"only the header's first byte", good.substr(0, 1)},
      {"header cut short", good.substr(0, 16)},
      {"header only", header},
      {"string record cut in its id", good.substr(0, 20)},
      {"cut in the text", good.substr(0, good.size() / 2)},
      {"no message end", good.substr(0, good.size() - 1)},
      {"header type flipped", flip(good, 0, 0x01)},
      {"major version flipped", flip(good, 9, 0x02)},
      {"root type flipped", flip(good, 17, 0x01)},
      {"object id flipped", flip(good, 18, 0x04)},
      {"length grown by a flipped bit", flip(good, 22, 0x04)},
      {"message end flipped", flip(good, good.size() - 1, 0x10)},
      {"opening brace flipped", flip(good, 24, 0x01)},
      {"length 2^31-1", header + std::string("\x06\x01\x00\x00\x00\xff\xff\xff\xff\x07{}\x0b", 13)},
      {"length over 31 bits", header + std::string("\x06\x01\x00\x00\x00\xff\xff\xff\xff\x0f{}\x0b", 13)},
      {"length of six groups", header + std::string("\x06\x01\x00\x00\x00\x80\x80\x80\x80\x80\x01\x0b", 12)},
      {"plain text", "hello, world"},
      {"bare JSON", R"({"coin":1})"},
      {"class record at the root", header + std::string("\x01\x01\x00\x00\x00\x0b", 6)},
      {"string that is not the root", header + std::string("\x06\x02\x00\x00\x00\x02{}\x0b", 9)},
      {"root string not JSON", stream(R"({"coin":)")},
      {"root string invalid UTF-8", stream("{\"k\":\"\xff\xfe\"}")},
      {"JSON array", stream("[1,2]")},
      {"JSON number", stream("5")},
      {"JSON text", stream(R"("coin")")},
      {"JSON null", stream("null")},
  };
}

// Reloads the store over `bytes` and checks that the defaults stand, the failure was logged
// and the damaged bytes were kept beside the file.
class DamagedFileTest : public SaveTest {
 protected:
  template <class Store, class Data>
  void expectDefaults(const std::vector<Damage>& cases, const Data& defaults, std::string_view owner) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      errors.clear();
      // A copy left by the previous case must go first, or it could be mistaken for this one's.
      fs::remove(bad(Store::pdFile()));
      WriteBytes(Store::pdFile(), c.bytes);
      // Without destroy, Inst would return the store already in memory and the new bytes would not
      // be loaded.
      Store::destroy();
      EXPECT_EQ(Store::Inst().data, defaults);
      // Guards the front() call below, which is undefined on an empty list.
      ASSERT_FALSE(errors.empty());
      EXPECT_THAT(errors.front(), HasSubstr(std::string(owner) + ".LoadGame cannot read"));
      EXPECT_EQ(ReadBytes(bad(Store::pdFile())), c.bytes);
      EXPECT_EQ(ReadBytes(Store::pdFile()), c.bytes) << "loading changed the damaged file";
    }
  }
};

TEST_F(DamagedFileTest, ADamagedPlayerFileLoadsDefaultsAndIsKept) {
  auto cases = streamDamage(goodPlayerFile());
  const std::vector<Damage> wrongTypes = {
      {"coin as text", stream(R"({"coin":"200"})")},
      {"coin with a fraction", stream(R"({"coin":2.5})")},
      {"coin null", stream(R"({"coin":null})")},
      {"privacy as a number", stream(R"({"privacy":1})")},
      {"gameData a list", stream(R"({"gameData":[]})")},
      {"grids an object", stream(R"({"gameData":{"grids":{"a":1}}})")},
      {"grids with text", stream(R"({"gameData":{"grids":[1,"x"]}})")},
      {"grids with a fraction", stream(R"({"gameData":{"grids":[1.5]}})")},
      {"grid code over 32 bits", stream(R"({"gameData":{"grids":[4294967296]}})")},
      {"fireNums null", stream(R"({"gameData":{"fireNums":null}})")},
      {"mt over 32 bits", stream(R"({"gameData":{"mt":2147483648}})")},
      {"ver a boolean", stream(R"({"ver":true})")},
  };
  cases.insert(cases.end(), wrongTypes.begin(), wrongTypes.end());
  expectDefaults<DataMgr>(cases, PlayerData{}, "DataMgr");
}

TEST_F(DamagedFileTest, ADamagedCounterFileLoadsFreshValuesAndIsKept) {
  const auto midnight = std::chrono::sys_days{std::chrono::year{2026} / 12 / 22};
  // The fresh install stamp depends on the present day, so the clock is fixed before the expected
  // value is computed; a run across midnight would otherwise fail.
  Utils::SetClock([midnight] { return midnight + std::chrono::hours{12}; });
  AdsData fresh;
  fresh.installTime = Utils::SecondsZero(Utils::Now());
  AdsData stored;
  stored.intersRSTimes = 4;
  auto cases = streamDamage(EncodeStringRecord(ToJson(stored).dump()));
  const std::vector<Damage> wrongTypes = {
      {"counter as text", stream(R"({"intersRSTimes":"1"})")},
      {"install time with a fraction", stream(R"({"installTime":1.5})")},
      {"counter a list", stream(R"({"intersMGTimes":[]})")},
  };
  cases.insert(cases.end(), wrongTypes.begin(), wrongTypes.end());
  expectDefaults<AdsDataMgr>(cases, fresh, "AdsDataMgr");
}

TEST_F(DamagedFileTest, TheNextSaveReplacesTheDamagedFileAndKeepsTheCopy) {
  const std::string damaged = goodPlayerFile().substr(0, 40);
  WriteBytes(DataMgr::pdFile(), damaged);
  // The store loads the damaged file first, falls back to the default 200 coins and saves 201. A
  // value of 556 would mean that the damaged file's 555 had been used.
  DataMgr::Inst().AddCoin(1, true);
  EXPECT_EQ(ReadBytes(bad(DataMgr::pdFile())), damaged);
  DataMgr::destroy();
  EXPECT_EQ(DataMgr::Inst().Coin(), 201);
  EXPECT_FALSE(fs::exists(fs::path(DataMgr::pdFile()) += ".tmp"));
}

// A good record with one value of the wrong kind keeps every other field, names the wrong
// one in the log, keeps the file's bytes aside, and is saved over with what was kept.
TEST_F(DamagedFileTest, OneWrongValueCostsOnlyItsField) {
  PlayerData good;
  good.coin = 900;
  good.scoreBest = 5000;
  good.bombCnt = 3;
  good.vertCnt = 1;
  good.privacy = true;
  good.guided = true;
  good.gameData.score = 120;
  good.gameData.fireNums = {0, 1, 2, 3};
  good.gameData.grids.assign(54, 2);
  good.gameData.mt = 4;
  struct Case {
    const char* name;
    std::function<void(Json&)> damage;
    std::function<void(PlayerData&)> expect;  // what the damage costs
    const char* names;                        // in the log line
  };
  const std::vector<Case> cases = {
      {"coin as text", [](Json& j) { j["coin"] = "abc"; }, [](PlayerData& d) { d.coin = PlayerData{}.coin; }, "coin"},
      {"coin with a fraction", [](Json& j) { j["coin"] = 900.0; }, [](PlayerData& d) { d.coin = PlayerData{}.coin; }, "coin"},
      // The record holds play past the lesson (a best score): the lesson is not started again.
      {"guided as a number", [](Json& j) { j["guided"] = 1; }, [](PlayerData&) {}, "guided"},
      {"a prop count an object", [](Json& j) { j["bombCnt"] = Json::object(); }, [](PlayerData& d) { d.bombCnt = 0; }, "bombCnt"},
      {"grid with text", [](Json& j) { j["gameData"]["grids"][7] = "x"; }, [](PlayerData& d) { d.gameData.grids.clear(); },
       "gameData.grids"},
      {"the running game a list", [](Json& j) { j["gameData"] = Json::array(); },
       [](PlayerData& d) { d.gameData = MGame{}; }, "gameData"},
      {"two wrong values", [](Json& j) { j["coin"] = nullptr; j["gameData"]["mt"] = true; },
       [](PlayerData& d) { d.coin = PlayerData{}.coin; d.gameData.mt = 0; }, "gameData.mt"},
      {"a fire queue of 200000 blocks", [](Json& j) { j["gameData"]["fireNums"] = std::vector<int>(200000, 1); },
       [](PlayerData& d) { d.gameData.fireNums.assign(FIRE_QUEUE_MAX, 1); }, "fireNums"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    fs::remove(bad(DataMgr::pdFile()));
    Json json = ToJson(good);
    c.damage(json);
    const std::string bytes = stream(json.dump());
    WriteBytes(DataMgr::pdFile(), bytes);
    DataMgr::destroy();
    PlayerData expected = good;
    c.expect(expected);
    EXPECT_EQ(DataMgr::Inst().data, expected);
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors.front(), HasSubstr(c.names));
    EXPECT_EQ(ReadBytes(bad(DataMgr::pdFile())), bytes);
    EXPECT_FALSE(SaveStatus::Failing());

    DataMgr::Inst().AddCoin(1, true);  // the kept copy makes saving over the file safe
    errors.clear();
    DataMgr::destroy();
    expected.coin += 1;
    EXPECT_EQ(DataMgr::Inst().data, expected);
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
}

// Every damaged load keeps its own copy, up to a cap; past it the newest slot is reused,
// so the first (most likely the player's real record) is never lost.
TEST_F(DamagedFileTest, DamagedLoadsKeepSeveralCopiesUpToACap) {
  std::vector<std::string> loaded;
  for (int i = 0; i < kBadCopiesMax + 2; ++i) {
    loaded.push_back("damage " + std::to_string(i));
    WriteBytes(DataMgr::pdFile(), loaded.back());
    DataMgr::destroy();
    DataMgr::Inst();
  }
  const fs::path first = bad(DataMgr::pdFile());
  EXPECT_EQ(ReadBytes(first), loaded[0]);
  for (int i = 1; i < kBadCopiesMax - 1; ++i) EXPECT_EQ(ReadBytes(fs::path(first) += "." + std::to_string(i)), loaded[i]);
  const fs::path last = fs::path(first) += "." + std::to_string(kBadCopiesMax - 1);
  EXPECT_EQ(ReadBytes(last), loaded.back());
  EXPECT_FALSE(fs::exists(fs::path(first) += "." + std::to_string(kBadCopiesMax)));
}

}  // namespace
