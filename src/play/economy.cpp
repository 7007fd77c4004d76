#include "play/economy.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

#include "ground/logger.h"
#include "rules/block_catalogue.h"
#include "rules/def.h"
#include "save/data_mgr.h"

namespace {

bool isPropType(PropType type) {
  return type == PropType::BOMB || type == PropType::HORIZONTAL || type == PropType::VERTICAL;
}

// PropType values serve as offsets from BLOCK_TYPE_BOMB, here and on the way back in addPropCnt,
// so the enum and the block types must keep the same order without gaps.
int propBlockType(PropType type) { return Def::BLOCK_TYPE_BOMB + static_cast<int>(type); }

bool isPropBlock(int blockType) {
  return blockType >= Def::BLOCK_TYPE_BOMB && blockType <= Def::BLOCK_TYPE_VERTICAL;
}

}  // namespace

GameEconomy::GameEconomy(ChangeFireTypeFn changeFireType, RecordSource record)
    : _changeFireType(std::move(changeFireType)), _record(std::move(record)) {}

void GameEconomy::Load() {
  const DataMgr& data = store();
  _coin = data.Coin();
  _score = _scoreShown = store().GameData().score;
  _scoreBest = _bestShown = data.ScoreBest();
  setPropMirror(PropType::BOMB, data.BombCnt());
  setPropMirror(PropType::HORIZONTAL, data.HoriCnt());
  setPropMirror(PropType::VERTICAL, data.VertCnt());
  _dirty = false;
}

void GameEconomy::ShowCounters() {
  if (!_gameUI) return;
  _gameUI->UpdateCoin(_coin, false);
  _gameUI->UpdateScoreBest(_bestShown, false);
  _gameUI->UpdateScore(_scoreShown, false);
}

void GameEconomy::OnAddCoin(std::int32_t coin, bool updateUI, bool flush) {
  if (coin == 0) return;
  if (coin < 0) {
    // Negating the lowest value would overflow; no price is that large anyway.
    if (coin == std::numeric_limits<std::int32_t>::min() || !TrySpendCoin(-coin, updateUI, flush))
      Logger::LogErrorFormat("GameEconomy.OnAddCoin spend of {0} refused", -static_cast<std::int64_t>(coin));
    return;
  }
  // The returned total is mirrored instead of _coin + coin, because the record clamps and may have
  // taken less.
  _coin = store().AddCoin(coin, flush);
  afterChange(flush);
  if (updateUI && _gameUI) _gameUI->UpdateCoin(_coin, true);
}

bool GameEconomy::TrySpendCoin(std::int32_t coin, bool updateUI, bool flush) {
  if (coin <= 0) {
    Logger::LogErrorFormat("GameEconomy.TrySpendCoin coin: {0} is not a price", coin);
    return false;
  }
  // The record decides, not the mirror. Holding exactly the price is enough: 100 held pays 100,
  // while 99 is refused and nothing changes.
  const std::int32_t held = store().Coin();
  if (held < coin) {
    Logger::LogFormat("GameEconomy.TrySpendCoin coin: {0} held: {1}, refused", coin, held);
    return false;
  }
  _coin = store().AddCoin(-coin, flush);
  afterChange(flush);
  if (updateUI && _gameUI) _gameUI->UpdateCoin(_coin, true);
  return true;
}

void GameEconomy::OnAddCoinEffect() {
  _coin = store().Coin();
  if (_gameUI) _gameUI->UpdateCoin(_coin, true);
}

void GameEconomy::SyncScore(bool bestFollows, bool show) {
  const std::int64_t stored = store().GameData().score;
  _score = stored;
  _scoreBest = bestFollows ? std::max(store().ScoreBest(), stored) : store().ScoreBest();
  if (!show) {
    // A lower score (a new game, a lesson started over) is never counted in: it shows now.
    if (_scoreShown > _score) showScore(_score, _bestShown);
    return;
  }
  showScore(_score, _scoreBest);
}

void GameEconomy::OnAddScore(std::int64_t score, bool bestFollows) {
  if (score <= 0) return;
  // Some of a hit shows inside the landing's own call, before the record takes it: the
  // shown score is not held to the record here, the replay's end sets it right.
  const std::int64_t shown = std::min(SCORE_MAX, _scoreShown + score);
  showScore(shown, bestFollows ? std::max(_bestShown, shown) : _bestShown);
}

void GameEconomy::showScore(std::int64_t score, std::int64_t best) {
  if (_scoreShown != score) {
    _scoreShown = score;
    if (_gameUI) _gameUI->UpdateScore(_scoreShown, true);
  }
  if (_bestShown != best) {
    _bestShown = best;
    if (_gameUI) _gameUI->UpdateScoreBest(_bestShown, true);
  }
}

std::int32_t GameEconomy::PropCost(PropType) const { return PROP_PRICE; }

bool GameEconomy::hasEnoughCoin(PropType type) const { return store().Coin() >= PropCost(type); }

std::int32_t GameEconomy::propCnt(PropType propType) const {
  switch (propType) {
    case PropType::BOMB: return _bombCnt;
    case PropType::HORIZONTAL: return _horiCnt;
    case PropType::VERTICAL: return _vertCnt;
  }
  // Reached only by a value outside the three cases; the 0 makes hasEnough and useProp turn it
  // down.
  Logger::AssertFormat(false, "GameController.propCnt prop type: {0} not handled", static_cast<int>(propType));
  return 0;
}

bool GameEconomy::useProp(PropType propType) {
  const std::int32_t count = propCnt(propType);
  if (count <= 0) {
    Logger::AssertFormat(false, "GameController.useProp prop type: {0} cnt: {1} not enough",
                         static_cast<int>(propType), count);
    return false;
  }
  // Checked before the count is touched, so no prop leaves the stock without a queue to put its
  // block in.
  if (!_changeFireType) {
    Logger::LogError("GameEconomy.useProp has no fire queue, the prop stays in stock");
    return false;
  }
  // The count drops before the queue changes because the save happens inside the next call; the
  // other order would save the new block with the old count.
  setPropMirror(propType, store()._addPropCnt(propType, -1, false));
  _changeFireType(propBlockType(propType), true);  // saves the count with the new queue
  afterChange(true);
  return true;
}

bool GameEconomy::buyProp(PropType type, bool isDouble) {
  // Tested before the spend, since addPropCnt would turn an unknown type down only after the coins
  // were gone.
  if (!isPropType(type)) {
    Logger::AssertFormat(false, "GameController.buyProp prop type: {0} not handled", static_cast<int>(type));
    return false;
  }
  if (isDouble) {
    addPropCnt(type, 2, true);
    return true;
  }
  if (!TrySpendCoin(PropCost(type), true, false)) return false;
  addPropCnt(type, 1, true);  // saves the spend with the prop
  return true;
}

void GameEconomy::addPropCnt(PropType propType, std::int32_t cnt, bool flush) {
  if (!isPropType(propType)) {
    Logger::AssertFormat(false, "GameController.addPropCnt prop type: {0} not handled", static_cast<int>(propType));
    return;
  }
  setPropMirror(propType, store()._addPropCnt(propType, cnt, flush));
  afterChange(flush);
}

void GameEconomy::addPropCnt(int blockType, std::int32_t cnt, bool flush) {
  if (!isPropBlock(blockType)) {
    Logger::AssertFormat(false, "GameController.addPropCnt block type: {0} not handled", blockType);
    return;
  }
  addPropCnt(static_cast<PropType>(blockType - Def::BLOCK_TYPE_BOMB), cnt, flush);
}

bool GameEconomy::PayRevive() { return TrySpendCoin(REVIVE_PRICE, true, true); }

void GameEconomy::RaiseBest() {
  store().AddScore(0, true, true);
  _dirty = false;
  SyncScore();
}

void GameEconomy::CreditEarned(const XMEarned& earned, bool bestFollows) {
  DataMgr& data = store();
  data.AddScore(earned.score, bestFollows, false);
  if (earned.coins > 0) _coin = data.AddCoin(earned.coins, false);
  std::vector<OwedReward>& owed = data.Owed();
  for (const XMReward& r : earned.rewards) owed.push_back({r.got, r.block, r.type});
  data.SaveGame();
  _dirty = false;
  SyncScore(bestFollows, false);
}

void GameEconomy::OfferOwed(std::vector<OwedReward> rewards) {
  for (const OwedReward& reward : rewards) {
    if (!_gameUI) {
      // Nothing can show it: granted as a single reward rather than kept waiting.
      Logger::LogError("GameEconomy.OfferOwed has no HUD, the reward is granted at once");
      ClaimOwed(reward, false);
      continue;
    }
    // The HUD may outlive this economy; a claim that comes later reaches nothing.
    auto claim = [alive = std::weak_ptr<int>(_alive), this, reward](bool isDouble) {
      if (alive.expired()) {
        Logger::LogError("GameEconomy reward claimed after the game closed; it stays owed");
        return;
      }
      ClaimOwed(reward, isDouble);
    };
    const auto kind = reward.block == Def::BLOCK_TYPE_QUESTION ? GotDiagType::QUESTION : GotDiagType::MERGE;
    _gameUI->AddGotDiag(kind, reward.block, std::move(claim), {reward.type});
  }
}

bool GameEconomy::ClaimOwed(const OwedReward& reward, bool isDouble) {
  std::vector<OwedReward>& owed = store().Owed();
  const auto it = std::find(owed.begin(), owed.end(), reward);
  if (it == owed.end()) {
    Logger::LogErrorFormat("GameEconomy.ClaimOwed block {0} type {1} is not owed; nothing granted", reward.block,
                           reward.type);
    return false;
  }
  // A copy before the erase: `reward` may be the live entry, which the erase overwrites.
  const OwedReward claimed = *it;
  owed.erase(it);
  if (claimed.got) _OnGotBlockTypes(isDouble ? 2 : 1, false, {claimed.type});
  // The entry goes and the reward comes in the same write.
  store().SaveGame();
  _dirty = false;
  return true;
}

void GameEconomy::ShowGotDiag(eng::Callback callback) {
  if (_gameUI) {
    _gameUI->ShowGotDiag(std::move(callback));
    return;
  }
  if (callback) callback();
}

void GameEconomy::_OnGotBlockTypes(std::int32_t times, bool flush, const std::vector<int>& types) {
  if (times < 1) {
    Logger::LogErrorFormat("GameController._OnGotBlockTypes times {0}, granted once", times);
    times = 1;
  }
  for (const int t : types) {
    const BlockKind* kind = FindBlockKind(t);
    const Grant grant = kind ? kind->grant : Grant::None;
    if (grant == Grant::Coins) {
      OnAddCoin(times * QUESTION_COIN_VALUE, true, flush);
      continue;
    }
    if (grant != Grant::FireQueue && grant != Grant::Prop) {
      Logger::LogErrorFormat("GameController._OnGotBlockType blockType {0} not handled", t);
      continue;
    }
    if (!_changeFireType) {
      Logger::LogErrorFormat("GameEconomy has no fire queue, reward block {0} lost", t);
      continue;
    }
    if (grant == Grant::Prop) {
      // A doubled prop reward: the block now and one more in stock.
      _changeFireType(t, flush);
      afterChange(flush);
      if (times > 1) addPropCnt(t, times - 1, flush);
      continue;
    }
    for (std::int32_t i = 1; i < times; ++i) _changeFireType(t, false);
    _changeFireType(t, flush);
    afterChange(flush);
  }
}

void GameEconomy::Flush() {
  if (!_dirty) return;
  store().SaveGame();
  _dirty = false;
}

void GameEconomy::FlushOn(eng::Event<>& appBackground) {
  // There is one subscription slot, so a second call replaces the event listened to before.
  _backgroundSub = appBackground.Subscribe([this] { Flush(); });
}

// The counts are assigned nowhere else, which keeps each label in step with its mirror. Nothing is
// saved or marked here; callers follow up with afterChange.
void GameEconomy::setPropMirror(PropType type, std::int32_t count) {
  switch (type) {
    case PropType::BOMB:
      _bombCnt = count;
      if (_gameUI) _gameUI->UpdateBombCnt(count);
      return;
    case PropType::HORIZONTAL:
      _horiCnt = count;
      if (_gameUI) _gameUI->UpdateHoriCnt(count);
      return;
    case PropType::VERTICAL:
      _vertCnt = count;
      if (_gameUI) _gameUI->UpdateVertCnt(count);
      return;
  }
}

// A flushed change saved the whole record; an unflushed one waits for Flush.
void GameEconomy::afterChange(bool flush) { _dirty = !flush; }
