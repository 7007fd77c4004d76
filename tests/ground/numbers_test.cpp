#include "ground/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// The same texts read the same on every platform, whichever way its C++ library reads
// them: what the desktop's from_chars takes, and nothing more.
TEST(ParseDouble, ReadsWhatFromCharsReadsAndNothingMore) {
  struct Case {
    const char* text;
    std::optional<double> want;
  };
  const Case cases[] = {
      {"1.5", 1.5},      {"-2", -2.0},        {"1e3", 1000.0},     {".5", 0.5},
      {"1.", 1.0},       {"0", 0.0},          {"1/60", std::nullopt}, {"", std::nullopt},
      {" 1", std::nullopt}, {"1 ", std::nullopt}, {"+1", std::nullopt}, {"--1", std::nullopt},
      {"-", std::nullopt},  {"0x10", std::nullopt}, {"-0x1p3", std::nullopt}, {"1,5", std::nullopt},
      {"abc", std::nullopt}, {"1e999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDouble(c.text), c.want) << '"' << c.text << '"';
}

TEST(ParseDouble, InfinityAndNanAreNumbersToo) {
  EXPECT_TRUE(std::isinf(ParseDouble("inf").value_or(0)));
  EXPECT_TRUE(std::isinf(ParseDouble("-inf").value_or(0)));
  EXPECT_TRUE(std::isnan(ParseDouble("nan").value_or(0)));
}

TEST(ParseDouble, ReadsOnlyItsOwnView) {
  const std::string_view text = std::string_view("2.5e1xyz").substr(0, 5);
  EXPECT_EQ(ParseDouble(text), 25.0);
}

}  // namespace
