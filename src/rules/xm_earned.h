#pragma once
#include <cstdint>
#include <vector>

#include "ground/random.h"
#include "rules/xm_get.h"

// One reward a hit earned, as the reward dialog offers it: the block that earned it (a
// merged value, or the question block), the reward's block type, and whether claiming
// grants it (false: a notice only). `point` is the place in the replay where it shows:
// the index of the replay's pause for the reward dialog.
struct XMReward {
  bool got = true;
  int block = 0;
  int type = 0;
  int point = 0;
  bool operator==(const XMReward&) const = default;
};

// Everything a hit or a revive earns, worked out from its record alone, in the order the
// wall's replay shows it.
struct XMEarned {
  int coins = 0;                 // one per coin block collected, a kicked one too
  std::int64_t score = 0;        // the whole score, the hit's own and its chain's
  std::vector<XMReward> rewards;
  int points = 0;                // how many times the replay pauses for the reward dialog
};

// The hit's own effect, then its merge chain: the two parts are walked separately
// because the game draws the next fire type between them, and every seed must keep its
// draws in place. A question's reward and a 512's line clearer are drawn from `random`
// (null: not drawn, the reward's type stays the question block or the horizontal line).
enum class XMEarnPart { Hit, Chain };
void XMEarn(const XMGet& get, XMEarnPart part, IRandom* random, XMEarned& into);
XMEarned XMEarnHit(const XMGet& get, IRandom* random);
// A revive's clear: one pause, after every block went.
XMEarned XMEarnClear(const std::vector<XMMarkList>& clearList, IRandom* random);

// Whether a hit can earn this reward, so whether a saved list of owed rewards may hold it:
// a merged 256, 512 or 1024 grants its brick, line clearer or bomb, a question block one
// type of its odds table, and a 2048 that broke real bricks gives the notice of it (`got`
// false). Anything else is no reward the game can give or show.
bool XMCanEarn(bool got, int block, int type);
