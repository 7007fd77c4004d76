/*
 * Walks one hit record and adds up the coins, question blocks, merge rewards and replay time it
 * implies, without touching a wall. The hit's own effect is handled first, by kind, then each pass
 * of the chain in order: merges, clears, real-brick clears, falls, and a fill after each step's
 * passes. The tests compare the result with what the host was credited and how long the replay
 * took.
 */
#pragma once
// What a hit's record says the wall must credit and how long its replay runs, worked
// out from the record alone.
#include <vector>

#include "rules/def.h"
#include "rules/xm_get.h"
#include "rules/xm_utils.h"
#include "wall/block.h"

struct RecordSums {
  int coins = 0;
  int questions = 0;
  std::vector<int> mergeRewards;  // block values that queue a reward, in record order
  double seconds = 0;             // the replay without dialogs
  int phases = 0;
};

inline void countRemoved(RecordSums& s, int type) {
  if (type == Def::BLOCK_TYPE_COIN) ++s.coins;
  if (type == Def::BLOCK_TYPE_QUESTION) ++s.questions;
}

inline RecordSums SumsOf(const XMGet& g) {
  RecordSums s;
  bool realBrickInGet = false;
  for (const XMFMark& m : g.getList) realBrickInGet |= m.type == Def::BLOCK_TYPE_BLOCK;
  switch (g.ftype) {
    case XMFType::MERGE:
    case XMFType::KICK_NOR:
    case XMFType::KICK_EMPTY:
      s.seconds = Block::MERGE_TIME;
      break;
    case XMFType::KICK_COIN:
      s.coins = 1;
      s.seconds = Block::MERGE_TIME;
      break;
    case XMFType::KICK_QUESTION:
      s.questions = 1;
      s.seconds = Block::MERGE_TIME;
      break;
    case XMFType::DOUBLE_NOR:
      for (const XMFMark& m : g.getList) countRemoved(s, m.type);
      // Values 7 to 9 queue a reward whenever a double forms them, but 10 queues one only if a
      // real brick was among the removed blocks. The chain below applies the same rule per pass
      // through RBClearList.
      if (g.toType >= 7 && g.toType <= 9) s.mergeRewards.push_back(g.toType);
      if (g.toType == 10 && realBrickInGet) s.mergeRewards.push_back(10);
      s.seconds = Block::DOUBLE_TIME + (g.getList.empty() ? 0 : Block::ELIMATE_TIME);
      break;
    case XMFType::ELIMATE_BRICK:
      s.seconds = Block::ELIMATE_TIME;
      break;
    case XMFType::REBOUND:
      s.seconds = Block::REBOUND_TIME;
      break;
    default:  // the bomb, the lines, the clear block and the eliminations
      for (const XMFMark& m : g.getList) countRemoved(s, m.type);
      s.seconds = Block::ELIMATE_TIME;
      break;
  }
  // The phase count only sets how many late frames the timing tests allow. It starts at 2 before
  // any chain phase, so a hit followed by one fill gives 3.
  s.phases = 2;
  for (const XMMergeFill& step : g.wallList) {
    for (const XMMerge& pass : step.xMMerges) {
      if (!pass.mergeList.empty()) {
        s.seconds += Block::CENTER_TIME;
        ++s.phases;
      }
      for (const XMMarkList& group : pass.mergeList)
        for (const XMMark& m : group) {
          if (m.markType != MarkType::CENTER) continue;
          if (m.type >= 7 && m.type <= 9) s.mergeRewards.push_back(m.type);
          if (m.type == 10 && !pass.RBClearList().empty()) s.mergeRewards.push_back(10);
        }
      if (!pass.clearList.empty()) {
        s.seconds += Block::CLEAR_TIME + Block::ELIMATE_TIME;
        s.phases += 2;
      }
      for (const XMMarkList& group : pass.clearList)
        for (const XMMark& m : group)
          if (m.markType == MarkType::ELIMATE) countRemoved(s, m.type);
      if (!pass.RBClearList().empty()) {
        s.seconds += Block::ELIMATE_TIME;
        ++s.phases;
      }
      if (!pass.FallList().empty()) {
        s.seconds += Block::FALL_SPEED;
        ++s.phases;
      }
    }
    if (!step.FillList().empty()) {
      // Fill starts are staggered by 0.02 s, so 24 blocks add 0.02 * 23 = 0.46 s to FILL_SPEED.
      // The check for an empty list also keeps the unsigned size() - 1 from wrapping.
      s.seconds += Block::FILL_SPEED + 0.02 * static_cast<double>(step.FillList().size() - 1);
      ++s.phases;
    }
  }
  return s;
}
