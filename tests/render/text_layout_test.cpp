#include "render/text_layout.h"

#include <gtest/gtest.h>

#include "render/text_rasterizer.h"
#include "test_font.h"

namespace {

// Every character is 10 pixels wide, so widths read as character counts.
float tenPerChar(std::string_view s) {
  float w = 0;
  for (size_t i = 0; i < s.size(); i += DecodeUtf8(s, i).size) w += 10;
  return w;
}

using Lines = std::vector<std::string>;

struct Case {
  const char* name;
  std::string text;
  float width;
  Lines want;
};

class BreakLinesTest : public testing::TestWithParam<Case> {};

TEST_P(BreakLinesTest, Lines) {
  const Case& c = GetParam();
  EXPECT_EQ(BreakLines(c.text, c.width, tenPerChar), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BreakLinesTest,
    testing::Values(
        Case{"NoWidthBreaksAtNewlinesOnly", "one two three\nfour", 0, {"one two three", "four"}},
        Case{"NewlineAlwaysBreaks", "ab\ncd", 100, {"ab", "cd"}},
        Case{"EmptyLinesKept", "a\n\nb\n", 100, {"a", "", "b", ""}},
        Case{"CarriageReturnDropped", "a\r\nb", 0, {"a", "b"}},
        Case{"WrapsAtSpaces", "one two three", 70, {"one two", "three"}},
        Case{"ExactFitStaysOnOneLine", "one two", 70, {"one two"}},
        Case{"SpacesAtWrapDropped", "ab   cd", 30, {"ab", "cd"}},
        Case{"LongWordBrokenBetweenCharacters", "abcdefgh", 30, {"abc", "def", "gh"}},
        Case{"LongWordAfterShortOne", "a bcdef", 30, {"a", "bcd", "ef"}},
        Case{"ChineseBreaksBetweenCharactersIntoEvenLines", "获得金币奖励", 40, {"获得金", "币奖励"}},
        Case{"NoLoneWordOnTheLastLine", "aa bb cc dd ee", 110, {"aa bb cc", "dd ee"}},
        Case{"ClosingMarkStaysWithCharacterBefore", "获得金币。奖励", 40, {"获得金", "币。奖励"}},
        Case{"OpeningMarkStaysWithCharacterAfter", "获得（金币）", 30, {"获得", "（金", "币）"}},
        Case{"MixedLatinAndChinese", "x2 金币", 30, {"x2", "金币"}},
        Case{"EmptyText", "", 100, {""}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(DecodeUtf8, ReadsEachLengthAndReplacesBrokenBytes) {
  EXPECT_EQ(DecodeUtf8("a", 0).code, U'a');
  EXPECT_EQ(DecodeUtf8("\xC3\xA9", 0).code, U'\u00E9');
  EXPECT_EQ(DecodeUtf8("金", 0).size, 3u);
  EXPECT_EQ(DecodeUtf8("\xF0\x9F\x98\x80", 0).code, U'\U0001F600');
  // A lead byte cut short by the end, a stray continuation byte, an overlong lead byte.
  for (std::string_view bad : {std::string_view("\xE9\x87"), std::string_view("\x87"), std::string_view("\xC0\x80")}) {
    const Utf8Char c = DecodeUtf8(bad, 0);
    EXPECT_EQ(c.code, 0xFFFDu);
    EXPECT_EQ(c.size, 1u);
  }
}

TEST(BreakLines, BrokenUtf8NeverLoopsOrDropsBytes) {
  const std::string text = "ab\xE9\x87 cd\xFF";
  std::string joined;
  for (const std::string& l : BreakLines(text, 20, tenPerChar)) joined += l;
  EXPECT_EQ(joined, "ab\xE9\x87" "cd\xFF");
}

TEST(BreakLines, RealFontMeasureWrapsAtWidth) {
  TextRasterizer text(TestFont());
  if (!text.hasFont()) GTEST_SKIP() << "no font";
  const auto measure = [&](std::string_view s) { return text.Measure(s, 32); };
  const float oneWord = measure("reward");
  ASSERT_GT(oneWord, 0);
  const Lines lines = BreakLines("reward reward reward", oneWord * 2.2f, measure);
  EXPECT_EQ(lines, (Lines{"reward reward", "reward"}));
  for (const std::string& l : lines) EXPECT_LE(measure(l), oneWord * 2.2f);
}

}  // namespace

// A label that shrinks to fit is drawn at the largest size whose widest line fits, as
// the real font measures it.
TEST(FitPixelSize, TheLargestSizeAtWhichEveryLineFits) {
  TextRasterizer text(TestFont());
  auto measure = [&](std::string_view s, int px) { return text.Measure(s, px); };
  if (measure("0", 50) <= 0) GTEST_SKIP() << "no font to measure with";
  const std::vector<std::string> longest{"9007199254740991"};
  const int px = FitPixelSize(longest, 50, 160, measure);
  EXPECT_LT(px, 50);
  EXPECT_LE(measure(longest[0], px), 160);
  EXPECT_GT(measure(longest[0], px + 1), 160) << "a larger size fits too";
  EXPECT_EQ(FitPixelSize({"123", "4"}, 50, 160, measure), 50) << "text that fits keeps its size";
  EXPECT_EQ(FitPixelSize({"4", "9007199254740991"}, 50, 160, measure), px) << "the widest line decides";
  EXPECT_EQ(FitPixelSize(longest, 50, 1, measure), 4) << "never smaller than 4 pixels";
}

// Hinted widths grow faster at some sizes than at others: a proportional estimate from
// the size asked for can land below the largest size that fits.
TEST(FitPixelSize, AnEstimateBelowTheLargestFitGrowsToIt) {
  auto measure = [](std::string_view, int px) { return float(px <= 30 ? px * 10 : px * 10 + 40); };
  EXPECT_EQ(FitPixelSize({"label"}, 50, 300, measure), 30);
  EXPECT_EQ(FitPixelSize({"label"}, 50, 299, measure), 29);
}
