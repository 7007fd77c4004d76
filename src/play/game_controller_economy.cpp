// Coins, score, props and rewards: the session's side of them goes through the economy.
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

void GameController::OnAddCoin(std::int32_t coin, bool updateUI, bool flush) {
  _economy.OnAddCoin(coin, updateUI, flush);
}

bool GameController::TrySpendCoin(std::int32_t coin, bool updateUI, bool flush) {
  return _economy.TrySpendCoin(coin, updateUI, flush);
}

void GameController::OnAddCoinEffect() { _economy.OnAddCoinEffect(); }

void GameController::OnAddScore(std::int64_t score) { _economy.OnAddScore(score); }

void GameController::AddGotDiag(GotType gotType, int blockType, int type, eng::Callback callback, bool got) {
  ++_rewardsQueued;
  _economy.AddGotDiag(gotType, blockType, type, std::move(callback), got);
}

void GameController::ShowGotDiag(eng::Callback callback) {
  if (_rewardsQueued > 0) {
    // The reward dialog opens over the game: a finger held now is cancelled, like under
    // any dialog, so it does not aim the next block when the replay ends.
    input.CancelTouch();
    CancelTargeting();
    isTouchDown = false;
  }
  _rewardsQueued = 0;
  _economy.ShowGotDiag(std::move(callback));
}
