/*
 * Checks the registry of debug switches and the table of test walls it picks from. Each registry
 * test first installs a debug flag through the fixture's build(), then switches items by id or
 * writes their option field, and reads the result back through testRunning() or GetLevel(). The
 * registry is reached through static calls and so is shared between tests, which is why the flag
 * is set first and taken out afterwards. One number ties the two halves together: the option of
 * the Level item is the index into testLevels().
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "debug/test.h"
#include "ground/log_capture.h"

namespace {

// For the tests that visit the switches one after another. A new TestID has to be added here by
// hand, or those tests pass it by.
const TestID kAllIds[] = {TestID::Replay,     TestID::Reset,   TestID::Level,   TestID::Adjust,
                          TestID::GameOver,   TestID::ShortGuide, TestID::AddCoin, TestID::AddBomb,
                          TestID::AddHori,    TestID::AddVert, TestID::AdsOff,  TestID::Mute};

// Inside a fixture "Test" names the fixture base, so the registry is spelled ::Test.
class TestRegistry : public ::testing::Test {
 protected:
  // The registry reads the host's debug flag when it is first used.
  void build(bool debug) {
    ::Test::UseDebugFlag([debug] { return debug; });
  }
  // An empty function takes the test's flag out again, so it does not carry over into the next
  // test.
  void TearDown() override { ::Test::UseDebugFlag({}); }
};

TEST_F(TestRegistry, EverySwitchIsOffInANonDebugBuild) {
  build(false);
  EXPECT_FALSE(::Test::isOn());
  for (const TestID id : kAllIds) {
    ::Test::testOn(id);
    EXPECT_FALSE(::Test::testRunning(id)) << static_cast<int>(id);
    EXPECT_EQ(::Test::testItems().at(id).Option(), 0);
  }
  ::Test::testItems().at(TestID::Level).option = 3;
  // The option field can be written even with the flag off, but it must not reach the game: a
  // debug build would give "Empty" for index 3, here the normal wall stays.
  EXPECT_EQ(::Test::GetLevel().name, "正常关卡");
}

TEST_F(TestRegistry, DebugBuildStartsWithAdvertsOff) {
  build(true);
  EXPECT_TRUE(::Test::isOn());
  // The right side is true for AdsOff alone, so this also checks that no other listed switch
  // starts on.
  for (const TestID id : kAllIds) EXPECT_EQ(::Test::testRunning(id), id == TestID::AdsOff) << static_cast<int>(id);
}

TEST_F(TestRegistry, ItemsAsTabledInListOrder) {
  build(true);
  struct Row {
    TestID id;
    TIType type;
    const char* label;
    bool needRestart;
    bool close;
  };
  using enum TIType;
  // Compared by position: a new item needs its row at the place where itemList() puts it.
  const Row rows[] = {
      {TestID::Replay, Button, "重新开始", false, false},   {TestID::Reset, Button, "重置数据", true, false},
      {TestID::Level, Dropdown, "测试关卡", true, false},   {TestID::Adjust, Toggle, "相机调整", false, true},
      {TestID::GameOver, Toggle, "命悬一线", true, false},  {TestID::ShortGuide, Toggle, "简短引导", true, false},
      {TestID::AddCoin, Button, "+金币", false, false},     {TestID::AddBomb, Button, "+炸弹道具", false, false},
      {TestID::AddHori, Button, "+横消道具", false, false}, {TestID::AddVert, Button, "+竖消道具", false, false},
      {TestID::AdsOff, Toggle, "关闭广告", false, false},   {TestID::Mute, Toggle, "关闭音效", false, false},
  };
  const auto& list = ::Test::itemList();
  // Stops on a mismatch, because the loop indexes rows by the length of list.
  ASSERT_EQ(list.size(), std::size(rows));
  for (std::size_t i = 0; i < list.size(); ++i) {
    const TestItem& item = *list[i];
    EXPECT_EQ(item.ID, rows[i].id);
    // order carries the number behind the id, so renumbering TestID changes it too.
    EXPECT_EQ(item.order, static_cast<int>(rows[i].id));
    EXPECT_EQ(item.type, rows[i].type);
    EXPECT_EQ(item.labelNor, rows[i].label);
    EXPECT_EQ(item.needRestart, rows[i].needRestart);
    EXPECT_EQ(item.close, rows[i].close);
    EXPECT_TRUE(item.canUse);
    EXPECT_EQ(::Test::testClose(item.ID), rows[i].close);
    // The list points into the map: the panel and the game see one switch.
    EXPECT_EQ(&item, &::Test::testItems().at(item.ID));
  }
  // The texts must stand in level order, since the index chosen among them is used as the index of
  // the level.
  EXPECT_EQ(::Test::testItems().at(TestID::Level).optionsName, ::Test::levelNames());
}

// For a drop-down, option is both the state and the choice: 0 is off, a higher index is on and
// names the entry. Switching on an item that already runs must therefore leave option alone, or
// the choice would be lost.
TEST_F(TestRegistry, OnAndOffOnlyChangeWhatIsNotAlreadySo) {
  build(true);
  TestItem& mute = ::Test::testItems().at(TestID::Mute);
  ::Test::testOff(TestID::Mute);
  EXPECT_EQ(mute.option, 0);
  ::Test::testOn(TestID::Mute);
  EXPECT_TRUE(::Test::testRunning(TestID::Mute));
  // A drop-down on at index 4 stays at 4 when switched on again.
  TestItem& level = ::Test::testItems().at(TestID::Level);
  level.option = 4;
  ::Test::testOn(TestID::Level);
  EXPECT_EQ(level.option, 4);
  ::Test::testOff(TestID::Level);
  EXPECT_EQ(level.option, 0);
  ::Test::testOff(TestID::Level);
  EXPECT_EQ(level.option, 0);
}

TEST_F(TestRegistry, LevelDropdownChoosesTheWall) {
  build(true);
  TestItem& level = ::Test::testItems().at(TestID::Level);
  EXPECT_FALSE(::Test::testRunning(TestID::Level));  // "正常关卡": the generated wall
  EXPECT_TRUE(::Test::GetLevel().grid.empty());
  // Index 3 is the fourth row of the level table: "Empty", with its target at 34. GetLevel()
  // follows the field without any further call.
  level.option = 3;
  EXPECT_TRUE(::Test::testRunning(TestID::Level));
  EXPECT_EQ(::Test::GetLevel().name, "Empty");
  EXPECT_EQ(::Test::GetLevel().targetIndex, 34);
}

TEST_F(TestRegistry, DropdownIndexPastTheListFallsBackToTheNormalWall) {
  build(true);
  LogCapture log;
  // Eleven levels make 0 to 10 the valid range, so 11 is the first index past it and -1 tests the
  // lower end.
  for (const int bad : {11, 1000, -1}) {
    ::Test::testItems().at(TestID::Level).option = bad;
    EXPECT_EQ(::Test::GetLevel().name, "正常关卡") << bad;
  }
  // One GetLevel() call for each bad index, one line for each call.
  EXPECT_EQ(log.lines.size(), 3u);
}

TEST_F(TestRegistry, UnknownIdIsOffAndLogged) {
  build(true);
  LogCapture log;
  const auto unknown = static_cast<TestID>(10);
  EXPECT_FALSE(::Test::testRunning(unknown));
  ::Test::testOn(unknown);
  EXPECT_FALSE(::Test::testClose(unknown));
  // One line each from testRunning(), testOn() and testClose(); an unknown id must not make them
  // throw.
  EXPECT_EQ(log.lines.size(), 3u);
}

TEST(TestLevels, WallsAsTabled) {
  struct Row {
    const char* name;
    int fireType;
    int fireType2;
    int targetIndex;
    int filled;  // cells before the empty top rows
  };
  const Row rows[] = {
      {"正常关卡", 0, 0, 0, 0},        {"Crash", 0, 1, 10, 36},      {"Colors", 0, 10106, 0, 36},
      {"Empty", 0, 1, 34, 36},         {"Coins", 0, 1, 0, 24},       {"Brick", 10003, 6, 10, 36},
      {"Bomb", 7, 5, 23, 36},          {"H/V", 10102, 10103, 23, 36}, {"Clear", 9, 10104, 10, 36},
      {"Clear2", 9, 0, 10, 36},        {"Double", 10106, 10106, 10, 36},
  };
  const auto levels = testLevels();
  ASSERT_EQ(levels.size(), std::size(rows));
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const Level& level = levels[i];
    EXPECT_EQ(level.name, rows[i].name);
    EXPECT_EQ(level.fireType, rows[i].fireType) << level.name;
    EXPECT_EQ(level.fireType2, rows[i].fireType2) << level.name;
    EXPECT_EQ(level.targetIndex, rows[i].targetIndex) << level.name;
    if (i == 0) {
      EXPECT_TRUE(level.grid.empty());
      continue;
    }
    // Each wall after the first has 54 cells. With 36 filled, cells 36 to 53 must be -1; for
    // "Coins" it is 24 to 53. This asserts because the loop below reads up to cell 53.
    ASSERT_EQ(level.grid.size(), 54u) << level.name;
    for (int cell = rows[i].filled; cell < 54; ++cell) EXPECT_EQ(level.grid[cell], -1) << level.name << cell;
  }
  // The wall of every colour: twenty numbered types, four specials, then 0 to 11 again.
  std::vector<int> colors;
  // 20 + 4 + 12 = 36 values, the filled part of level 2; its other 18 cells were checked as -1 in
  // the loop above.
  for (int t = 0; t < 20; ++t) colors.push_back(t);
  colors.insert(colors.end(), {10003, 10002, 10001, 10105});
  for (int t = 0; t < 12; ++t) colors.push_back(t);
  EXPECT_EQ(std::vector<int>(levels[2].grid.begin(), levels[2].grid.begin() + 36), colors);
}

}  // namespace
