/*
 * Checks how the TestData record travels to its file and back, and what survives a file that is
 * partial, mistyped or unreadable. The tests drop the singleton to force a fresh read, since
 * Inst() loads the file when it builds the record.
 */
#include "panel/test_data.h"

#include <fstream>
#include <iterator>

#include "panel_fixture.h"
#include "save/nrbf.h"

namespace {

// Gives an empty string when the bytes do not decode, so a comparison with the expected JSON then
// fails.
std::string fileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  const auto record = DecodeStringRecord(bytes);
  return record.ok ? record.text : "";
}

using TestDataTest = PanelTest;

TEST_F(TestDataTest, StartsFromTheDefaultsWithoutAFile) {
  EXPECT_EQ(TestData::Inst().data, TD{});
  EXPECT_EQ(TestData::pdFile(), PanelDataDir() / "debug" / "ca.dat");
  EXPECT_TRUE(errors.empty());
}

TEST_F(TestDataTest, RoundTripThroughTheFileKeepsEveryValue) {
  TestData& stored = TestData::Inst();
  stored.CameraY(9.8f);
  stored.CameraZ(-3.25f);
  stored.CameraRX(12.5f);
  stored.WallsZ(6.125f);
  stored.Fine(true);
  ASSERT_TRUE(stored.SaveGame());
  const TD saved = stored.data;
  TestData::destroy();
  EXPECT_EQ(TestData::Inst().data, saved);
  EXPECT_EQ(fileText(TestData::pdFile()), R"({"camY":9.8,"camZ":-3.25,"camRX":12.5,"wallsZ":6.125,"fine":true})");
}

TEST_F(TestDataTest, DefaultsAreWrittenAsTheyReadNotAsDoubles) {
  TestData::Inst().Reset();
  // Widened to double, the float 2.2537 would print with a tail of extra digits; the file must
  // hold the short form.
  EXPECT_EQ(fileText(TestData::pdFile()), R"({"camY":2.2537,"camZ":-4.1231,"camRX":7.4386,"wallsZ":5.0,"fine":false})");
}

TEST_F(TestDataTest, AFileOverwritesOnlyTheFieldsItHolds) {
  ASSERT_TRUE(SaveRecord(TestData::pdFile(), Json{{"wallsZ", 3}, {"extra", "ignored"}}, "test"));
  TD expected;
  expected.wallsZ = 3;
  EXPECT_EQ(TestData::Inst().data, expected);
}

TEST_F(TestDataTest, ABadFileKeepsTheDefaultsAndACopy) {
  struct Case {
    const char* what;
    Json json;
  };
  // The second case is a valid JSON number, but 1e300 is far beyond the float maximum of about
  // 3.4e38.
  const Case cases[] = {
      {"text for a number", Json{{"camY", "high"}}},
      {"too large for a float", Json{{"camZ", 1e300}}},
      {"a number for a flag", Json{{"fine", 1}}},
      {"not an object", Json::array({1, 2})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestData::destroy();
    errors.clear();
    // Removes the copy left by the previous case, so the check below proves that this case made
    // its own.
    fs::remove(fs::path(TestData::pdFile()) += ".bad");
    ASSERT_TRUE(SaveRecord(TestData::pdFile(), c.json, "test"));
    EXPECT_EQ(TestData::Inst().data, TD{});
    EXPECT_FALSE(errors.empty());
    EXPECT_TRUE(fs::exists(fs::path(TestData::pdFile()) += ".bad"));
  }
}

TEST_F(TestDataTest, BytesThatAreNoRecordKeepTheDefaults) {
  fs::create_directories(TestData::pdDir());
  // The temporary stream closes at the end of the statement, so the bytes are written before
  // Inst() reads them.
  std::ofstream(TestData::pdFile(), std::ios::binary) << "camY=3";
  EXPECT_EQ(TestData::Inst().data, TD{});
  EXPECT_FALSE(errors.empty());
}

}  // namespace
