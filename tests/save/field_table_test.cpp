#include <gmock/gmock.h>

#include "save/field_reader.h"
#include "save/field_writer.h"

namespace {

using ::testing::HasSubstr;

// A record with a list of small records, as the player's record keeps rewards.
struct Entry {
  std::int32_t got = 0;
  std::int32_t block = -1;
  bool operator==(const Entry&) const = default;
};

struct Holder {
  std::int32_t coin = 200;
  std::vector<Entry> entries;
  bool operator==(const Holder&) const = default;
};

auto entryTable = [](auto& f, auto& e) { f.Int("got", e.got, 0, 100).Int("block", e.block); };
auto holderTable = [](auto& f, auto& h) { f.Int("coin", h.coin).ObjectList("entries", h.entries, entryTable, 3); };

TEST(FieldTable, OneTableWritesTheKeysInOrderAndReadsThemBack) {
  const Holder h{5, {{1, 10}, {2, 20}}};
  const Json json = FieldWriter::Write(h, holderTable);
  EXPECT_EQ(json.dump(), R"({"coin":5,"entries":[{"got":1,"block":10},{"got":2,"block":20}]})");
  Holder back;
  std::string why;
  EXPECT_TRUE(ReadEachField(json, back, why, holderTable)) << why;
  EXPECT_EQ(back, h);
}

TEST(FieldTable, AListOfSmallRecordsKeepsWhatReadsRight) {
  struct Case {
    const char* json;
    Holder expected;
    const char* names;  // empty: read whole
  };
  const Case cases[] = {
      {R"({"coin":1})", {1, {}}, ""},
      {R"({"coin":1,"entries":[]})", {1, {}}, ""},
      {R"({"coin":1,"entries":[{"got":500,"block":3}]})", {1, {{100, 3}}}, ""},  // held to its range
      {R"({"coin":1,"entries":[{"got":1},7,{"block":2}]})", {1, {{1, -1}, {0, 2}}}, "entries[1]"},
      {R"({"coin":1,"entries":[{"got":"x","block":4}]})", {1, {}}, "entries[0].got"},  // half an entry is none
      {R"({"coin":"x","entries":{"got":1}})", {200, {}}, "entries is not a list"},
      {R"({"entries":[{},{},{},{}]})", {200, {{}, {}, {}}}, "at most 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Holder h;
    std::string why;
    const bool whole = ReadEachField(Json::parse(c.json), h, why, holderTable);
    EXPECT_EQ(h, c.expected);
    EXPECT_EQ(whole, std::string(c.names).empty()) << why;
    EXPECT_THAT(why, HasSubstr(c.names));
  }
}

}  // namespace
