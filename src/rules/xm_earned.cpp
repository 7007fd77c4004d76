#include "rules/xm_earned.h"

#include <algorithm>

#include "rules/block_catalogue.h"
#include "rules/def.h"
#include "rules/xm_utils.h"

namespace {

class Walk {
 public:
  // scores: the removed numbers count here (the record holds the chain's own score).
  Walk(IRandom* random, XMEarned& out, bool scores) : _random(random), _out(out), _scores(scores) {}

  // A block the hit or the chain removed.
  void collect(int type) {
    if (XMUtils::IsNor(type)) {
      score(type);
      return;
    }
    const BlockKind* kind = FindBlockKind(type);
    switch (kind ? kind->collect : Collect::Nothing) {
      case Collect::Coins:
        _out.coins += Def::BLOCK_COIN_VALUE;
        return;
      case Collect::RewardDraw:
        add(true, type, _random ? Def::blockQuestionPercent().Rand(*_random) : type);
        return;
      case Collect::Nothing:
        return;
    }
  }

  // A merged value that earns a reward or a notice.
  void formed(int type, bool realBrickCleared) {
    const auto kinds = EarnedBy(type);
    if (!kinds.empty()) {
      // Kinds earned by the same value share it by an even draw; a single one draws nothing.
      std::size_t pick = 0;
      if (kinds.size() > 1 && _random) {
        const auto r = static_cast<std::size_t>(std::clamp(_random->Range(0, 100), 0, 99));
        pick = r * kinds.size() / 100;
      }
      add(true, type, kinds[pick]->code);
      return;
    }
    // Announced only when real bricks were broken, not for every 2048.
    if (XMUtils::CanBreakRB(type) && realBrickCleared) add(false, type, Def::BLOCK_TYPE_BLOCK);
  }

  void score(int type) {
    if (_scores) _out.score += XMUtils::TypeToScore(type);
  }
  // The replay pauses here for the rewards earned so far.
  void pause() { ++_out.points; }

  void clears(const std::vector<XMMarkList>& clearList) {
    for (const XMMarkList& group : clearList)
      for (const XMMark& mark : group)
        if (mark.markType == MarkType::ELIMATE) collect(mark.type);
    pause();
  }

 private:
  void add(bool got, int block, int type) { _out.rewards.push_back({got, block, type, _out.points}); }

  IRandom* _random;
  XMEarned& _out;
  bool _scores;
};

bool holdsRealBrick(const std::vector<XMFMark>& marks) {
  for (const XMFMark& m : marks)
    if (m.type == Def::BLOCK_TYPE_BLOCK) return true;
  return false;
}

void hitPart(const XMGet& get, Walk& walk) {
  switch (HitRowOf(get.ftype).earn) {
    case HitEarn::Score:
      walk.score(get.toType);
      return;
    case HitEarn::Coin:
      walk.collect(Def::BLOCK_TYPE_COIN);
      return;
    case HitEarn::Question:
      walk.collect(Def::BLOCK_TYPE_QUESTION);
      walk.pause();
      return;
    case HitEarn::Double:
      walk.score(get.toType);
      walk.formed(get.toType, holdsRealBrick(get.getList));
      for (const XMFMark& m : get.getList) walk.collect(m.type);
      walk.pause();
      return;
    case HitEarn::Removed:
      for (const XMFMark& m : get.getList) walk.collect(m.type);
      walk.pause();
      return;
    case HitEarn::Nothing:  // kicks of nothing, a brick's elimination, a rebound
      return;
  }
}

void chainPart(const XMGet& get, Walk& walk) {
  for (const XMMergeFill& step : get.wallList) {
    for (const XMMerge& pass : step.xMMerges) {
      if (!pass.mergeList.empty()) {
        const bool breaksRealBricks = !pass.RBClearList().empty();
        for (const XMMarkList& group : pass.mergeList)
          for (const XMMark& mark : group)
            if (mark.markType == MarkType::CENTER) walk.formed(mark.type, breaksRealBricks);
        walk.pause();
      }
      if (!pass.clearList.empty()) walk.clears(pass.clearList);
      if (!pass.RBClearList().empty()) walk.pause();
    }
  }
}

}  // namespace

void XMEarn(const XMGet& get, XMEarnPart part, IRandom* random, XMEarned& into) {
  if (part == XMEarnPart::Hit) {
    Walk walk(random, into, true);
    hitPart(get, walk);
    return;
  }
  into.score += get.Score();  // the merges and clears, scored by the engine
  Walk walk(random, into, false);
  chainPart(get, walk);
}

XMEarned XMEarnHit(const XMGet& get, IRandom* random) {
  XMEarned earned;
  XMEarn(get, XMEarnPart::Hit, random, earned);
  XMEarn(get, XMEarnPart::Chain, random, earned);
  return earned;
}

XMEarned XMEarnClear(const std::vector<XMMarkList>& clearList, IRandom* random) {
  XMEarned earned;
  Walk(random, earned, true).clears(clearList);
  return earned;
}

bool XMCanEarn(bool got, int block, int type) {
  if (!got) return XMUtils::CanBreakRB(block) && type == Def::BLOCK_TYPE_BLOCK;
  switch (block) {
    case Def::BLOCK_BRICK_VALUE: return type == Def::BLOCK_TYPE_BRICK;
    case Def::BLOCK_HV_VALUE: return type == Def::BLOCK_TYPE_HORIZONTAL || type == Def::BLOCK_TYPE_VERTICAL;
    case Def::BLOCK_BOMB_VALUE: return type == Def::BLOCK_TYPE_BOMB;
    case Def::BLOCK_TYPE_QUESTION: {
      const auto& odds = Def::blockQuestionPercent().threshList;
      return std::any_of(odds.begin(), odds.end(), [type](const auto& entry) { return entry.type == type; });
    }
    default: return false;
  }
}
