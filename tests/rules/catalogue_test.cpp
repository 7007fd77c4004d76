#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "rules/def.h"
#include "rules/odds.h"
#include "rules/xm_utils.h"
#include "scripted_random.h"
#include "ground/logger.h"

namespace {

// Every r in [0, sum) once: the counts are then exactly the odds.
std::map<int, int> countAll(const RandPercent<int>& picker) {
  std::map<int, int> counts;
  for (int r = 0; r < picker.sum; ++r) {
    ScriptedRandom random({r});
    ++counts[picker.Rand(random)];
  }
  return counts;
}

TEST(OddsTables, EveryResultIsDrawnInProportionToItsOdds) {
  // The draw falls into consecutive bands: 0 gives 10001, 1 and 2 give 10002, 3 to 6 give 10003,
  // and 7 to 99 give 11, which the grid takes as the signal to draw a normal type instead.
  EXPECT_EQ(countAll(gridRandPercent()),
            (std::map<int, int>{{10001, 1}, {10002, 2}, {10003, 4}, {11, 93}}));
  EXPECT_EQ(countAll(GameControllerOdds::randPercent()), (std::map<int, int>{{10003, 15}, {11, 85}}));
  EXPECT_EQ(countAll(Def::blockQuestionPercent()),
            (std::map<int, int>{{10001, 5}, {10003, 19}, {10101, 19}, {10102, 19}, {10103, 19}, {10106, 19}}));
}

TEST(OddsTables, EndsOfTheDrawPickFirstAndLastEntry) {
  for (const RandPercent<int>* p : {&gridRandPercent(), &GameControllerOdds::randPercent(),
                                    &Def::blockQuestionPercent()}) {
    ASSERT_EQ(p->sum, 100);
    ScriptedRandom first({0}), last({p->sum - 1});
    EXPECT_EQ(p->Rand(first), p->threshList.front().type);
    EXPECT_EQ(p->Rand(last), p->threshList.back().type);
    EXPECT_EQ(first.calls.front(), (std::pair<int, int>{0, 100}));
  }
}

TEST(RandPercent, BuildsCumulativeThresholdsAndSkipsZeroOdds) {
  const RandPercent<int> p(std::vector<int>{3, 0, 2}, std::vector<int>{7, 8, 9});
  ASSERT_EQ(p.threshList.size(), 3u);
  // The stored odds are running sums: 3, 3 + 0 = 3, 3 + 2 = 5. Draws 0 to 2 give 7 and draws 3 and
  // 4 give 9; type 8 has the same threshold as its predecessor, so no draw is left for it.
  EXPECT_EQ(p.threshList[0].odds, 3);
  EXPECT_EQ(p.threshList[1].odds, 3);
  EXPECT_EQ(p.threshList[2].odds, 5);
  EXPECT_EQ(countAll(p), (std::map<int, int>{{7, 3}, {9, 2}}));
}

TEST(RandPercent, MismatchedListsAssertAndUseOnlyTheCommonPairs) {
  std::vector<std::string> errors;
  Logger::SetSink([&](Logger::Level, std::string_view t) { errors.emplace_back(t); });
  Logger::isOn(true);
  // Three odds meet one type, so just the pair (1, 5) is used and the sum is 1, not 6.
  const RandPercent<int> p(std::vector<int>{1, 2, 3}, std::vector<int>{5});
  ScriptedRandom random({0});
  const int got = p.Rand(random);
  const RandPercent<int> empty(std::vector<PercentData<int>>{});
  ScriptedRandom zero({0});
  // With no entries there is nothing to pick: the result is 0 and an error is logged.
  const int none = empty.Rand(zero);
  // The sink refers to the local errors vector, so it is removed before the first ASSERT: a
  // failing one returns early and would leave the sink pointing at a vector that is gone.
  Logger::isOn(false);
  Logger::SetSink({});

  EXPECT_EQ(p.sum, 1);
  EXPECT_EQ(got, 5);
  EXPECT_EQ(none, 0);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "<RandPercent> oddsList len: 3 must equal to typeList len: 1");
  EXPECT_EQ(errors[1], "RandPercent.Rand error, no rnd rst, make sure oddsList correct");
}

TEST(XMUtils, Predicates) {
  EXPECT_TRUE(XMUtils::IsNone(-1));
  EXPECT_FALSE(XMUtils::IsNone(0));
  // Normal types run from 0 to 11; -1 is the empty cell and 12 is already outside.
  EXPECT_TRUE(XMUtils::IsNor(0));
  EXPECT_TRUE(XMUtils::IsNor(11));
  EXPECT_FALSE(XMUtils::IsNor(-1));
  EXPECT_FALSE(XMUtils::IsNor(12));
  EXPECT_FALSE(XMUtils::IsNor(INT_MIN));
  EXPECT_TRUE(XMUtils::CanGenRB(9));
  EXPECT_TRUE(XMUtils::CanGenRB(10));
  EXPECT_FALSE(XMUtils::CanGenRB(11));
  EXPECT_FALSE(XMUtils::CanGenRB(8));
  // Type 10 breaks real bricks whatever the second argument is; the next two lines show that a 10
  // in second place does not help 9 or 11.
  for (int x : {-1, 0, 10, 11, INT_MAX}) EXPECT_TRUE(XMUtils::CanBreakRB(10, x));
  EXPECT_FALSE(XMUtils::CanBreakRB(9, 10));
  EXPECT_FALSE(XMUtils::CanBreakRB(11, 10));
}

TEST(XMUtils, TypeValueIsDefinedForEveryInt) {
  struct Case { int type; int value; };
  // The value is 2 shifted left by the type: 10 gives 2 << 10 = 2048. Type -1 masks to 31 and
  // shifts the bit out, leaving 0, while 10001 masks to 17 and gives 262144, so special types
  // yield a number too and callers must not take a non-zero value as proof of a normal type.
  const Case cases[] = {{0, 2}, {10, 2048}, {11, 4096}, {19, 1 << 20}, {29, 1 << 30},
                        // Shift count masked to five bits and the result wrapped to 32 bits.
                        {30, INT_MIN}, {31, 0}, {32, 2}, {-1, 0}, {-2, INT_MIN},
                        {INT_MAX, 0}, {INT_MIN, 2}, {10001, 2 << (10001 & 31)}};
  for (const auto& c : cases) {
    EXPECT_EQ(XMUtils::TypeValue(c.type), c.value) << c.type;
    EXPECT_EQ(XMUtils::TypeToScore(c.type), c.value) << c.type;
  }
}

TEST(XMUtils, TypeDesc) {
  // "U" is the fallback text. Coin 10001, question 10002 and 10104 get it as well, so the text
  // cannot identify a type.
  const std::map<int, std::string> cases{
      {0, "2"}, {5, "64"}, {11, "4096"}, {12, "U"}, {19, "U"}, {-1, "U"}, {10001, "U"},
      {10002, "U"}, {10003, "b"}, {10101, "TNT"}, {10102, "H"}, {10103, "V"}, {10104, "U"},
      {10105, "B"}, {10106, "D"}};
  for (const auto& [type, desc] : cases) EXPECT_EQ(XMUtils::TypeDesc(type), desc) << type;
}

TEST(XMUtils, IndexConversionsIncludeTheEntryRow) {
  struct Case { int index; Vector2Int colRow; };
  // Rows below the wall need division that rounds down: -7 is column 5 of row -2, since -2 * 6 + 5
  // = -7. C++ division truncates towards zero and would put it in row -1 with a negative column.
  const Case cases[] = {{0, {0, 0}}, {5, {5, 0}}, {6, {0, 1}}, {53, {5, 8}},
                        {-1, {5, -1}}, {-6, {0, -1}}, {-7, {5, -2}}};
  for (const auto& c : cases) {
    EXPECT_EQ(XMUtils::index2ColRow(c.index), c.colRow) << c.index;
    EXPECT_EQ(XMUtils::ColRow2Index(c.colRow), c.index) << c.index;
  }
  EXPECT_EQ(XMUtils::ColRow2Index(5, -1), -1);
}

TEST(XMUtils, ValidShoot) {
  // The first argument is the fired type and the second the target. The refused pairs match the
  // hits that XMGrid::OnGet answers with REBOUND, so the two have to change together.
  for (int fire : {0, 5, 11, 10106}) EXPECT_FALSE(XMUtils::ValidShoot(fire, 10003)) << fire;
  for (int fire : {10003, 10101, 10102, 10103, 10104}) EXPECT_TRUE(XMUtils::ValidShoot(fire, 10003)) << fire;
  for (int fire : {0, 11, 10102, 10103, 10106, 10003}) EXPECT_FALSE(XMUtils::ValidShoot(fire, 10105)) << fire;
  for (int fire : {10101, 10104}) EXPECT_TRUE(XMUtils::ValidShoot(fire, 10105)) << fire;
  for (int fire : {0, 10003, 10106}) EXPECT_TRUE(XMUtils::ValidShoot(fire, -1)) << fire;
}

TEST(XMUtils, ClampToValidArea) {
  struct V { float x, y, z; };
  // Any struct with x, y and z will do. Both x and y are limited while z passes through, and a
  // point already inside comes back unchanged.
  const V in = XMUtils::ClampToValidArea(V{-5, 9, 0.5f}, false);
  EXPECT_FLOAT_EQ(in.x, -1.1625f);
  EXPECT_FLOAT_EQ(in.y, 3.48f);
  EXPECT_FLOAT_EQ(in.z, 0.5f);
  const V out = XMUtils::ClampToValidArea(V{5, -9, 0}, true);
  EXPECT_FLOAT_EQ(out.x, 1.3875f);
  EXPECT_FLOAT_EQ(out.y, 0.0f);
  const V inside = XMUtils::ClampToValidArea(V{0.3f, 1.0f, 0}, false);
  EXPECT_FLOAT_EQ(inside.x, 0.3f);
  EXPECT_FLOAT_EQ(inside.y, 1.0f);
}

TEST(BlockColors, TableHoldsTwentyNormalAndNineSpecialEntries) {
  const auto& colors = Def::blockColors();
  // Twenty entries for types 0 to 19 plus nine special ones; the exact size also catches an entry
  // added by accident.
  EXPECT_EQ(colors.size(), 29u);
  for (int t = 0; t < Def::blockColorsNorCnt; ++t) ASSERT_TRUE(colors.count(t)) << t;
  for (const auto& [type, c] : colors) {
    EXPECT_EQ(c.labelColor, (RGBA{1, 1, 1, 1})) << type;
    EXPECT_EQ(c.color.a, 1.0f) << type;
    EXPECT_EQ(c.outline, type >= 12 && type <= 19) << type;
  }
  EXPECT_EQ(colors.at(11).name, "4096");
  EXPECT_EQ(colors.at(19).name, "1m");
  EXPECT_EQ(colors.at(0).color, (RGBA{236 / 255.0f, 27 / 255.0f, 48 / 255.0f, 1}));
  // The palette is reused higher up: 13 has the colour of 0 and 19 that of 6, so the outline is
  // what tells such pairs apart.
  EXPECT_EQ(colors.at(13).color, colors.at(0).color);
  EXPECT_EQ(colors.at(19).color, colors.at(6).color);
  EXPECT_EQ(colors.at(10101).name, "TNT");
  EXPECT_EQ(colors.at(10105).name, "B");
  EXPECT_EQ(colors.at(10002).color, (RGBA{0.36f, 0.24f, 0.66f, 1}));
  // A type without an entry gives a null pointer, which callers have to check before reading a
  // colour.
  EXPECT_EQ(Def::FindBlockColor(-1), nullptr);
  EXPECT_EQ(Def::FindBlockColor(20), nullptr);
  ASSERT_NE(Def::FindBlockColor(10001), nullptr);
  EXPECT_EQ(Def::FindBlockColor(10001)->name, "c");
}

// Every number stands out from the wall's dark backdrop, at least 2:1 in luminance (the
// 256 was 1.9:1, nearly black); the lighter 256 still carries its white label well.
TEST(BlockColors, EveryNumberStandsOutFromTheDarkWallAndKeepsItsLabelReadable) {
  auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
  auto luminance = [&](const RGBA& c) {
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
  };
  auto contrast = [](float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); };
  const float backdrop = luminance(RGBA{22 / 255.0f, 22 / 255.0f, 48 / 255.0f, 1});
  for (int t = 0; t <= Def::BLOCK_TYPE_NOR_MAX; ++t) {
    const BlockColor& c = *Def::FindBlockColor(t);
    EXPECT_GE(contrast(luminance(c.color), backdrop), 2.0f) << c.name;
  }
  const BlockColor& c256 = *Def::FindBlockColor(7);
  EXPECT_GE(contrast(luminance(c256.color), luminance(c256.labelColor)), 3.0f);
}

}  // namespace
