#include "ground/logger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Line {
  Logger::Level level;
  std::string text;
};

class LoggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The view does not own its characters, so the text is copied to outlast the call.
    Logger::SetSink([this](Logger::Level l, std::string_view t) { lines.push_back({l, std::string(t)}); });
    Logger::isOn(true);
  }
  void TearDown() override {
    Logger::isOn(false);
    // The sink captures this fixture's address, so it must go before the fixture does.
    Logger::SetSink({});
  }
  std::vector<Line> lines;
};

TEST_F(LoggerTest, CompositeFormatsMatchTheirDotNetOutput) {
  struct Case {
    std::string got;
    std::string want;
  };
  // The number after the comma is a minimum width: 5 in width 2 gains one leading space, 123 stays
  // whole, and -3 pads on the right.
  const Case cases[] = {
      {Logger::Format("GameController.ChangeFireType propType: {0} not handled", 7),
       "GameController.ChangeFireType propType: 7 not handled"},
      {Logger::Format("{1} then {0}", "a", "b"), "b then a"},
      {Logger::Format("[{0,2:d}]", 5), "[ 5]"},
      {Logger::Format("[{0,2:d}]", 123), "[123]"},
      {Logger::Format("[{1,3:d}|{0,2:d}]", 4, -7), "[ -7| 4]"},
      {Logger::Format("[{0,-3}]", 1), "[1  ]"},
      {Logger::Format("{0:f4}", 1.5), "1.5000"},
      {Logger::Format("{0:d3}", 7), "007"},
      {Logger::Format("{{literal}} {0}", true), "{literal} true"},
      // a numeric format on text is ignored, the alignment kept
      {Logger::Format("{0,2:d}({1,3:d})", 2, std::string("TNT")), " 2(TNT)"},
      {Logger::Format("[{0,3:d}]", "U"), "[  U]"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST_F(LoggerTest, MalformedFormatsNeverThrow) {
  EXPECT_EQ(Logger::Format("{0", 1), "[bad format] {0");
  EXPECT_EQ(Logger::Format("{x}", 1), "[bad format] {x}");
  EXPECT_EQ(Logger::Format("{2}", 1), "[bad format] {2}");  // missing argument
  EXPECT_EQ(Logger::Format("}"), "[bad format] }");
}

// A release build turns the switch off after start-up: its errors must still be seen.
TEST_F(LoggerTest, SwitchSilencesInfoLinesButNeverErrors) {
  Logger::Log("a");
  Logger::LogErrorFormat("b {0}", 1);
  Logger::isOn(false);
  Logger::Log("c");
  Logger::LogFormat("d {0}", 1);
  Logger::LogError("e");
  Logger::LogErrorFormat("f {0}", 2);
  Logger::Assert(false, "g");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].level, Logger::Level::Info);
  EXPECT_EQ(lines[1].text, "b 1");
  EXPECT_EQ(lines[2].text, "e");
  EXPECT_EQ(lines[3].text, "f 2");
  EXPECT_EQ(lines[4].text, "g");
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].level, Logger::Level::Error);
}

TEST_F(LoggerTest, AlwaysLinesPassTheSwitchWithTheirLevel) {
  Logger::isOn(false);
  Logger::LogAlways("kept");
  Logger::LogErrorAlways("failed");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].level, Logger::Level::Info);
  EXPECT_EQ(lines[1].text, "failed");
  EXPECT_EQ(lines[1].level, Logger::Level::Error);
}

TEST_F(LoggerTest, AssertLogsOnlyFailuresAndGoesOn) {
  Logger::Assert(true, "fine");
  Logger::AssertFormat(false, "XMGrid.Fill col {0} full", 3);
  // Getting here shows that the failed assertion returned to its caller.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "XMGrid.Fill col 3 full");
  EXPECT_EQ(lines[0].level, Logger::Level::Error);
}

}  // namespace
