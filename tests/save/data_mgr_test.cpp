#include <gmock/gmock.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "save/nrbf.h"
#include "save_fixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The JSON of a default record, with its keys in the order they are written. A changed default or
// a new key has to be changed here too, and a new length also alters the prefix bytes in the
// byte-for-byte test.
constexpr char kFreshText[] =
    R"({"coin":200,"scoreBest":0,"bombCnt":0,"horiCnt":0,"vertCnt":0,"privacy":false,"guided":false,)"
    R"("gameData":{"score":0,"revive":0,"end":false,"fireNums":[],"grids":[],"mt":0},"ver":0})";

using DataMgrTest = SaveTest;

TEST_F(DataMgrTest, FirstStartHasDefaultsAndWritesNothing) {
  auto& store = DataMgr::Inst();
  EXPECT_EQ(store.data, PlayerData{});
  EXPECT_EQ(store.Coin(), 200);
  EXPECT_TRUE(store.GameData().grids.empty());
  // 200 - 300 stops at 0 instead of going to -100; the false asks for no save, so the file check
  // below still holds.
  EXPECT_EQ(store.AddCoin(-300, false), 0);
  EXPECT_FALSE(fs::exists(DataMgr::pdFile()));
  EXPECT_EQ(DataMgr::pdFile(), TestDataDir() / "pdf" / "pd.dat");
  EXPECT_TRUE(errors.empty());
}

TEST_F(DataMgrTest, AFreshRecordIsWrittenByteForByte) {
  DataMgr::Inst().SaveGame();
  // The explicit length keeps the zero bytes; built from the literal alone, the string would end
  // at the first of them.
  const std::string header("\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00", 17);
  // The last two bytes are the text length in 7-bit groups: 0xb3 gives 51 with its high bit saying
  // more follows, and 0x01 gives 1 * 128, so 51 + 128 = 179.
  const std::string stringRecord("\x06\x01\x00\x00\x00\xb3\x01", 7);  // 179 bytes of text
  ASSERT_EQ(sizeof(kFreshText) - 1, 179u);
  EXPECT_EQ(ReadBytes(DataMgr::pdFile()), header + stringRecord + kFreshText + "\x0b");
}

TEST_F(DataMgrTest, ARecordReadsBackEqualWithListOrder) {
  auto& store = DataMgr::Inst();
  store.data.coin = 1234;
  store.data.scoreBest = 9876543210;
  store.data.bombCnt = 3;
  store.data.horiCnt = 2;
  store.data.vertCnt = 1;
  store.data.privacy = true;
  store.data.guided = true;
  auto& game = store.GameData();
  game = {4567, 3, true, {10003, 5, 0, 10106, 2}, {}, 9};
  for (int i = 0; i < 54; ++i) game.grids.push_back(i % 7 == 0 ? -1 : (i * 37) % 12);
  game.grids[53] = std::numeric_limits<std::int32_t>::min();  // codes are kept as stored
  game.grids[52] = 123456;
  store.data.owed = {{true, 10002, 10101}, {false, 10, 10105}, {true, 9, 10101}};
  const PlayerData saved = store.data;
  store.SaveGame();
  DataMgr::destroy();
  EXPECT_EQ(DataMgr::Inst().data, saved);
}

TEST_F(DataMgrTest, ReadingTakesAnyKeyOrderIgnoresUnknownKeysAndKeepsDefaults) {
  PlayerData noGame;
  noGame.coin = 700;
  noGame.guided = true;
  PlayerData reordered;
  reordered.vertCnt = 4;
  reordered.gameData.mt = 8;
  reordered.gameData.fireNums = {3, 1, 2};
  PlayerData clamped;
  clamped.coin = COUNT_MAX;
  clamped.bombCnt = 0;
  clamped.horiCnt = COUNT_MAX;
  clamped.scoreBest = 0;
  clamped.gameData.revive = REVIVE_MAX;
  clamped.gameData.score = SCORE_MAX;
  clamped.gameData.grids = {2147483647, -2147483648, 99999, -7};
  clamped.guided = true;
  struct Case {
    const char* name;
    std::string json;
    PlayerData want;
  };
  const Case cases[] = {
      {"no gameData", R"({"coin":700,"guided":true})", noGame},
      {"empty object", "{}", PlayerData{}},
      {"any order, unknown keys",
       R"({"future":{"x":[1]},"gameData":{"fireNums":[3,1,2],"mt":8,"extra":"y"},"vertCnt":4,"ver":0})", reordered},
      {"clamped",
       R"({"coin":10000000000,"bombCnt":-5,"horiCnt":18446744073709551615,"scoreBest":-1,"guided":true,)"
       R"("gameData":{"revive":20000,"score":9223372036854775807,"grids":[2147483647,-2147483648,99999,-7]}})",
       clamped},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(DataMgr::pdFile(), EncodeStringRecord(c.json));
    DataMgr::destroy();
    EXPECT_EQ(DataMgr::Inst().data, c.want);
  }
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(fs::exists(bad(DataMgr::pdFile())));
}

// What is owed is the player's: a bad entry costs only itself, never the record.
TEST_F(DataMgrTest, OwedRewardsReadEntryByEntryAndAreCapped) {
  std::string many = R"({"coin":700,"owed":[)";
  for (std::size_t i = 0; i < OWED_MAX + 40; ++i) many += std::string(i ? "," : "") + R"({"got":1,"block":7,"type":10003})";
  many += "]}";
  struct Case {
    const char* name;
    std::string json;
    std::vector<OwedReward> want;
  };
  const Case cases[] = {
      {"bad entries dropped, a missing got grants",
       R"({"coin":700,"owed":[{"got":1,"block":10002,"type":10101},"x",{"got":"y","block":1,"type":2},)"
       R"({"got":0,"block":10,"type":10105},{"block":9,"type":10101}]})",
       {{true, 10002, 10101}, {false, 10, 10105}, {true, 9, 10101}}},
      {"not a list", R"({"coin":700,"owed":5})", {}},
      {"too many", many, std::vector<OwedReward>(OWED_MAX, OwedReward{true, 7, 10003})},
      // Entries that read right but are no reward a hit earns would come back as blank
      // dialogs: an unknown type, nothing at all, no type, a 256 that "earned" a bomb, a
      // notice from a 1024, a question block's own type.
      {"rewards the game cannot give",
       R"({"coin":700,"owed":[{"got":1,"block":5,"type":99999},{},{"got":1},{"got":1,"block":7,"type":10101},)"
       R"({"got":1,"block":8,"type":10103},{"got":0,"block":9,"type":10105},{"got":1,"block":10002,"type":10002},)"
       R"({"got":1,"block":10002,"type":10001}]})",
       {{true, 8, 10103}, {true, 10002, 10001}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    fs::remove(bad(DataMgr::pdFile()));
    const std::string bytes = EncodeStringRecord(c.json);
    WriteBytes(DataMgr::pdFile(), bytes);
    DataMgr::destroy();
    EXPECT_EQ(DataMgr::Inst().Coin(), 700) << "the rest of the record is kept";
    EXPECT_EQ(DataMgr::Inst().Owed(), c.want);
    // Whatever was dropped is in the kept copy and named in the log.
    EXPECT_EQ(ReadBytes(bad(DataMgr::pdFile())), bytes);
  }
  ASSERT_FALSE(errors.empty());
  for (const char* dropped : {R"(owed[0] {"got":1,"block":5,"type":99999} is not a reward the game gives)",
                              "owed[1] {} is not", R"(owed[2] {"got":1} is not)", R"(owed[5] {"got":0,"block":9,"type":10105})",
                              R"(owed[6] {"got":1,"block":10002,"type":10002})"})
    EXPECT_THAT(errors.front(), HasSubstr(dropped));
  EXPECT_THAT(errors.front(), Not(HasSubstr("owed[4]")));
}

// The lesson starts again only for a record that shows no play past it: a best score or a
// revive is never earned inside it, so such a record keeps its game whatever `guided`
// reads. A lesson left half way (its wall and score saved, no best) still starts over.
TEST_F(DataMgrTest, ARecordWithPlayPastTheLessonIsPastItWhateverGuidedReads) {
  std::vector<int> wall(54, -1);
  wall[0] = 2;
  const Json grids = wall;
  struct Case {
    const char* name;
    Json json;
    bool guided;
  };
  const Case cases[] = {
      {"guided as 1 beside a running game", {{"guided", 1}, {"scoreBest", 4200}, {"gameData", {{"score", 4200}, {"grids", grids}}}}, true},
      {"no guided key, a best score", {{"scoreBest", 10}}, true},
      {"guided false, a revive used", {{"guided", false}, {"gameData", {{"revive", 1}, {"grids", grids}}}}, true},
      {"a lesson left half way", {{"guided", false}, {"gameData", {{"score", 60}, {"grids", grids}}}}, false},
      {"guided as text, a new player", {{"guided", "yes"}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(DataMgr::pdFile(), EncodeStringRecord(c.json.dump()));
    DataMgr::destroy();
    EXPECT_EQ(DataMgr::Inst().Guided(), c.guided);
    EXPECT_EQ(DataMgr::Inst().GameData().grids.empty(), !c.json.contains("gameData")) << "the running game is read";
  }
}

TEST_F(DataMgrTest, BalancesAndCountsAreClamped) {
  auto& store = DataMgr::Inst();
  struct Case {
    std::int32_t (DataMgr::*add)(std::int32_t, bool);
    std::int32_t amount;
    std::int32_t want;
  };
  // The rows share one store, so their order matters. Coins go 200 - 300 to 0, then to 50, then 50
  // + 2147483647, which does not fit in 32 bits and must end at COUNT_MAX instead of wrapping, and
  // finally back down to 0.
  const Case cases[] = {
      {&DataMgr::AddCoin, -300, 0},
      {&DataMgr::AddCoin, 50, 50},
      {&DataMgr::AddCoin, std::numeric_limits<std::int32_t>::max(), COUNT_MAX},
      {&DataMgr::AddCoin, std::numeric_limits<std::int32_t>::min(), 0},
      {&DataMgr::AddBomb, 2, 2},
      {&DataMgr::AddBomb, -3, 0},
      {&DataMgr::AddHori, COUNT_MAX, COUNT_MAX},
      {&DataMgr::AddHori, 1, COUNT_MAX},
      {&DataMgr::AddVert, 7, 7},
  };
  for (const auto& c : cases) EXPECT_EQ((store.*c.add)(c.amount, false), c.want) << c.amount;
  EXPECT_EQ(store.Coin(), 0);
  EXPECT_EQ(store.BombCnt(), 0);
  EXPECT_EQ(store.HoriCnt(), COUNT_MAX);
  EXPECT_EQ(store.VertCnt(), 7);
  EXPECT_FALSE(fs::exists(DataMgr::pdFile()));
}

TEST_F(DataMgrTest, AnUnknownPropTypeIsReportedAndChangesNothingButStillSaves) {
  auto& store = DataMgr::Inst();
  // Copied so that the later comparison is against the old values and not the record with itself.
  const PlayerData before = store.data;
  EXPECT_EQ(store._addPropCnt(static_cast<PropType>(7), 5, true), 0);
  EXPECT_EQ(store.data, before);
  EXPECT_THAT(errors, ::testing::ElementsAre("DataMgr._addPropCnt prop type: 7 not handled"));
  EXPECT_TRUE(fs::exists(DataMgr::pdFile()));
}

TEST_F(DataMgrTest, AScoreAddsToTheRunningGameAndTheBestFollowsWhenAsked) {
  auto& store = DataMgr::Inst();
  store.data.scoreBest = 1000;
  struct Step {
    const char* name;
    std::int64_t add;
    bool raiseBest;
    std::int64_t score, best;
  } const steps[] = {
      {"below the best", 900, true, 900, 1000},
      {"a lesson's shot raises no best", 200, false, 1100, 1000},
      {"nothing added: the best follows", 0, true, 1100, 1100},
      {"a negative amount adds nothing", -500, true, 1100, 1100},
      {"past the best", 100, true, 1200, 1200},
      {"held at the top", SCORE_MAX, true, SCORE_MAX, SCORE_MAX},
      {"the largest amount there is", std::numeric_limits<std::int64_t>::max(), true, SCORE_MAX, SCORE_MAX},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(store.AddScore(s.add, s.raiseBest, false), s.score);
    EXPECT_EQ(store.GameData().score, s.score);
    EXPECT_EQ(store.ScoreBest(), s.best);
  }
  EXPECT_FALSE(fs::exists(DataMgr::pdFile())) << "nothing flushed";
}

TEST_F(DataMgrTest, BestScoreRisesWithTheRunningGameAndSurvivesClearGame) {
  auto& store = DataMgr::Inst();
  store.data.scoreBest = 1000;
  MGame& game = store.GameData();
  game.score = 900;
  game.grids.assign(54, 1);
  game.fireNums = {1, 2, 3};
  game.revive = 2;
  game.mt = 7;
  game.end = true;
  EXPECT_EQ(store.AddScore(300, true, true), 1200);
  EXPECT_EQ(store.ScoreBest(), 1200);
  store.ClearGame(true);
  EXPECT_EQ(&store.GameData(), &game);
  EXPECT_EQ(game, MGame{});
  EXPECT_EQ(store.ScoreBest(), 1200);
  DataMgr::destroy();
  EXPECT_EQ(DataMgr::Inst().ScoreBest(), 1200);
  EXPECT_EQ(DataMgr::Inst().GameData(), MGame{});
}

TEST_F(DataMgrTest, FlagsSaveOnlyWhenTheyChange) {
  struct Flag {
    const char* name;
    void (DataMgr::*set)(bool);
    bool (DataMgr::*get)() const;
  };
  // Each name is both a setter and a const getter; the pointer types in Flag choose which overload
  // is meant.
  const Flag flags[] = {{"Guided", &DataMgr::Guided, &DataMgr::Guided},
                        {"PrivacyPolicy", &DataMgr::PrivacyPolicy, &DataMgr::PrivacyPolicy}};
  for (const auto& f : flags) {
    SCOPED_TRACE(f.name);
    auto& store = DataMgr::Inst();
    (store.*f.set)(false);
    EXPECT_FALSE(fs::exists(DataMgr::pdFile())) << "writing the stored value saved";
    (store.*f.set)(true);
    ASSERT_TRUE(fs::exists(DataMgr::pdFile()));
    // With the file gone, the next existence check speaks for the next call alone.
    fs::remove(DataMgr::pdFile());
    (store.*f.set)(true);
    EXPECT_FALSE(fs::exists(DataMgr::pdFile())) << "writing true twice saved twice";
    (store.*f.set)(false);
    EXPECT_TRUE(fs::exists(DataMgr::pdFile()));
    EXPECT_FALSE((store.*f.get)());
    // The flag is false again and no file is left, which is the state the next flag's first check
    // relies on, since both use the same store.
    fs::remove(DataMgr::pdFile());
  }
}

TEST_F(DataMgrTest, ResetAndClearRestoreDefaultsAndSave) {
  for (const bool clear : {false, true}) {
    auto& store = DataMgr::Inst();
    store.AddCoin(500, false);
    store.GameData().grids.assign(54, 3);
    // Turning the flag on saves, so a record that differs from the defaults is on disk before
    // either path has to replace it.
    store.Guided(true);
    if (clear) {
      DataMgr::destroy();  // Clear needs no live store: it loads, resets, saves and drops one
      DataMgr::Clear();
    } else {
      store.Reset();
      EXPECT_EQ(store.data, PlayerData{});
    }
    EXPECT_EQ(ReadBytes(DataMgr::pdFile()), EncodeStringRecord(kFreshText));
    DataMgr::destroy();
    EXPECT_EQ(DataMgr::Inst().data, PlayerData{});
  }
}

}  // namespace
