// Coins, score, props and rewards: the session's side of them goes through the economy.
#include <utility>
#include <vector>

#include "play/game_controller.h"

std::int32_t GameController::Coin() const { return _economy.Coin(); }

std::int32_t GameController::propCnt(PropType type) const { return _economy.propCnt(type); }

std::int32_t GameController::PropCost(PropType type) const { return _economy.PropCost(type); }

bool GameController::hasEnoughCoin(PropType type) const { return _economy.hasEnoughCoin(type); }

void GameController::useProp(PropType type) {
  // A prop replaces the block in the launch place: never while one flies or the game ended.
  if (!_isCanFireState()) return;
  _economy.useProp(type);
}

void GameController::buyProp(PropType type, bool isDouble) { _economy.buyProp(type, isDouble); }

void GameController::addPropCnt(PropType type, std::int32_t cnt, bool flush) {
  _economy.addPropCnt(type, cnt, flush);
}

void GameController::OnAddCoin(std::int32_t coin, bool updateUI, bool flush) {
  _economy.OnAddCoin(coin, updateUI, flush);
}

bool GameController::TrySpendCoin(std::int32_t coin, bool updateUI, bool flush) {
  return _economy.TrySpendCoin(coin, updateUI, flush);
}

void GameController::OnAddCoinEffect() { _economy.OnAddCoinEffect(); }

void GameController::creditEarned(const XMEarned& earned) {
  _economy.CreditEarned(earned, guide() == nullptr);
  _hitRewards = earned.rewards;
}

void GameController::beginEarning() {
  _hitRewards.clear();
  _hitOffered = 0;
  _hitPoint = 0;
}

std::vector<OwedReward> GameController::takeHitRewards(int upToPoint) {
  std::vector<OwedReward> now;
  for (; _hitOffered < _hitRewards.size() && _hitRewards[_hitOffered].point <= upToPoint; ++_hitOffered) {
    const XMReward& r = _hitRewards[_hitOffered];
    now.push_back({r.got, r.block, r.type});
  }
  return now;
}

bool GameController::OpensGotDiag() const {
  return _hitOffered < _hitRewards.size() && _hitRewards[_hitOffered].point <= _hitPoint;
}

void GameController::ShowGotDiag(eng::Callback callback) {
  const std::vector<OwedReward> now = takeHitRewards(_hitPoint++);
  if (!now.empty()) {
    // The reward dialog opens over the game: a finger held now is cancelled, like under
    // any dialog, so it does not aim the next block when the replay ends.
    input.CancelTouch();
    CancelTargeting();
    isTouchDown = false;
    _economy.OfferOwed(now);
  }
  _economy.ShowGotDiag(std::move(callback));
}
