#pragma once
// What a hit's record says the wall must credit and how long its replay runs, worked
// out from the record alone.
#include <cstdint>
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

// The score a hit's replay shows, in the order it shows it, as groups that come into
// sight together: the landing's merge; a double's value, then the numbers it clears; a
// bomb's or line's numbers; each merge pass's new values; a 4096 that clears, then the
// numbers it takes. Worked out from the marks alone, not from the engine's sums.
using ScoreGroups = std::vector<std::vector<std::int64_t>>;
inline ScoreGroups ScoreGroupsOf(const XMGet& g) {
  ScoreGroups out;
  auto group = [&out] { return &out.emplace_back(); };
  // A removed block scores when it is a number; a merged value scores whatever it is.
  auto add = [](std::vector<std::int64_t>* to, int type) {
    if (XMUtils::IsNor(type)) to->push_back(XMUtils::TypeToScore(type));
  };
  auto merged = [](std::vector<std::int64_t>* to, int type) { to->push_back(XMUtils::TypeToScore(type)); };
  switch (g.ftype) {
    case XMFType::MERGE:
      merged(group(), g.toType);
      break;
    case XMFType::DOUBLE_NOR: {
      merged(group(), g.toType);
      auto* cleared = group();
      for (const XMFMark& m : g.getList) add(cleared, m.type);
      break;
    }
    default: {
      auto* removed = group();
      for (const XMFMark& m : g.getList) add(removed, m.type);
      break;
    }
  }
  for (const XMMergeFill& step : g.wallList) {
    for (const XMMerge& pass : step.xMMerges) {
      auto* values = group();
      for (const XMMarkList& merge : pass.mergeList)
        for (const XMMark& m : merge)
          if (m.markType == MarkType::CENTER) merged(values, m.type);
      auto* clearing = group();
      auto* cleared = group();
      for (const XMMarkList& clear : pass.clearList)
        for (const XMMark& m : clear) add(m.markType == MarkType::CLEAR ? clearing : cleared, m.type);
    }
  }
  std::erase_if(out, [](const std::vector<std::int64_t>& gr) { return gr.empty(); });
  return out;
}

// The amounts one after another.
inline std::vector<std::int64_t> Flat(const ScoreGroups& groups) {
  std::vector<std::int64_t> out;
  for (const auto& gr : groups) out.insert(out.end(), gr.begin(), gr.end());
  return out;
}
