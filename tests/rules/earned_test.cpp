// What a hit's record earns: the rewards of formed values, the question blocks' draws,
// and the order of those draws across the hit's two parts.
#include <gtest/gtest.h>

#include <vector>

#include "rules/def.h"
#include "rules/xm_earned.h"
#include "scripted_random.h"

namespace {

// A double on a cell that forms `value`; `removed` are the cells its value clears.
XMGet Double(int value, std::vector<XMFMark> removed = {}) {
  return XMGet(XMFType::DOUBLE_NOR, Def::BLOCK_TYPE_DOUBLE, 0, value, std::move(removed), {}, 0, 0, 0, false);
}

XMFMark Removed(int type, int index) { return {XMFType::DOUBLE_NOR, type, -1, index}; }

TEST(Earned, EachFormedValueEarnsItsReward) {
  struct Case {
    int value;
    bool realBricks;
    std::vector<XMReward> expected;
  };
  const Case cases[] = {
      {6, false, {}},
      {7, false, {{true, 7, Def::BLOCK_TYPE_BRICK, 0}}},
      {9, false, {{true, 9, Def::BLOCK_TYPE_BOMB, 0}}},
      // A 2048 announces the real bricks only when it broke some; the notice grants nothing.
      {10, true, {{false, 10, Def::BLOCK_TYPE_BLOCK, 0}}},
      {10, false, {}},
      {11, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    std::vector<XMFMark> removed;
    if (c.realBricks) removed.push_back(Removed(Def::BLOCK_TYPE_BLOCK, 5));
    ScriptedRandom none;
    const XMEarned e = XMEarnHit(Double(c.value, removed), &none);
    EXPECT_EQ(e.rewards, c.expected);
    EXPECT_EQ(e.points, 1);
    EXPECT_EQ(none.Used(), 0u) << "nothing is drawn for a fixed reward";
  }
}

TEST(Earned, A512IsHorizontalOrVerticalAboutEvenly) {
  SystemRandom random(7);
  int vertical = 0;
  for (int i = 0; i < 10000; ++i) {
    const XMEarned e = XMEarnHit(Double(Def::BLOCK_HV_VALUE), &random);
    ASSERT_EQ(e.rewards.size(), 1u);
    const XMReward& r = e.rewards[0];
    ASSERT_TRUE(r.type == Def::BLOCK_TYPE_VERTICAL || r.type == Def::BLOCK_TYPE_HORIZONTAL);
    EXPECT_EQ(r.block, 8);
    vertical += r.type == Def::BLOCK_TYPE_VERTICAL;
  }
  EXPECT_NEAR(vertical, 5000, 250);
}

TEST(Earned, AQuestionBlocksRewardIsDrawnFromItsOdds) {
  // The odds table: coin 5, brick 19, bomb 19, horizontal 19, vertical 19, double 19.
  ScriptedRandom random({0, 4, 5, 99});
  const XMGet kick(XMFType::KICK_QUESTION, 0, 0, Def::BLOCK_TYPE_QUESTION, {}, {}, 0, 0, 0, false);
  for (const int type : {10001, 10001, 10003, 10106}) {
    const XMEarned e = XMEarnHit(kick, &random);
    EXPECT_EQ(e.rewards, (std::vector<XMReward>{{true, Def::BLOCK_TYPE_QUESTION, type, 0}}));
  }
}

TEST(Earned, TheHitsRemovedBlocksPayScoreAndDrawInTheirOrder) {
  // A 4096 double clearing a coin, a question, a number and a 512 made later in the
  // chain would draw after; here the double's own list: coin, question, 4.
  const XMGet get = Double(11, {Removed(10001, 1), Removed(10002, 2), Removed(2, 3)});
  ScriptedRandom random({7});  // the question: a brick
  XMEarned e;
  XMEarn(get, XMEarnPart::Hit, &random, e);
  EXPECT_EQ(e.coins, 1);
  EXPECT_EQ(e.score, 4096 + 8);
  EXPECT_EQ(e.rewards, (std::vector<XMReward>{{true, Def::BLOCK_TYPE_QUESTION, Def::BLOCK_TYPE_BRICK, 0}}));
  XMEarn(get, XMEarnPart::Chain, &random, e);
  EXPECT_EQ(e.points, 1) << "the chain of an empty record adds no place";
  EXPECT_EQ(random.Used(), 1u);
}

TEST(Earned, AReviveCollectsItsRowsAndShowsOnce) {
  const std::vector<XMMarkList> clear{{{MarkType::ELIMATE, 10001, 6, -1},
                                       {MarkType::ELIMATE, 3, 7, -1},
                                       {MarkType::ELIMATE, 10002, 8, -1}}};
  ScriptedRandom random({99});
  const XMEarned e = XMEarnClear(clear, &random);
  EXPECT_EQ(e.coins, 1);
  EXPECT_EQ(e.score, 16);
  EXPECT_EQ(e.points, 1);
  EXPECT_EQ(e.rewards, (std::vector<XMReward>{{true, Def::BLOCK_TYPE_QUESTION, Def::BLOCK_TYPE_DOUBLE, 0}}));
}

}  // namespace

namespace {

// Whatever a hit earns is a reward a saved record may owe; anything else is dropped when
// the record is read, so the two must agree.
TEST(Earned, EveryRewardAHitEarnsIsOneTheRecordKeepsAndNothingElseIs) {
  SystemRandom random(11);
  const XMGet kick(XMFType::KICK_QUESTION, 0, 0, Def::BLOCK_TYPE_QUESTION, {}, {}, 0, 0, 0, false);
  for (int i = 0; i < 2000; ++i) {
    for (const XMGet& get : {kick, Double(7), Double(8), Double(9), Double(10, {Removed(Def::BLOCK_TYPE_BLOCK, 5)})}) {
      for (const XMReward& r : XMEarnHit(get, &random).rewards)
        ASSERT_TRUE(XMCanEarn(r.got, r.block, r.type)) << r.got << " " << r.block << " " << r.type;
    }
  }
  struct Case {
    bool got;
    int block, type;
  };
  const Case never[] = {
      {true, 5, 99999},                               // an unknown type from an unknown source
      {true, 0, 0},                                   // an empty entry
      {true, 7, Def::BLOCK_TYPE_BOMB},                // a 256 earns a brick, not a bomb
      {true, 9, Def::BLOCK_TYPE_VERTICAL},            // a 1024 earns a bomb
      {true, 10, Def::BLOCK_TYPE_BLOCK},              // the 2048's real bricks are a notice only
      {false, 9, Def::BLOCK_TYPE_BLOCK},              // only a 2048 breaks them
      {false, 10, Def::BLOCK_TYPE_BOMB},              // a notice of nothing
      {true, Def::BLOCK_TYPE_QUESTION, Def::BLOCK_TYPE_QUESTION},  // a question not drawn
      {true, Def::BLOCK_TYPE_QUESTION, Def::BLOCK_TYPE_CLEAR},     // not in the question's odds
  };
  for (const Case& c : never) EXPECT_FALSE(XMCanEarn(c.got, c.block, c.type)) << c.got << " " << c.block << " " << c.type;
}

}  // namespace
