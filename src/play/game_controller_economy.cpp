// Coins, score, props and rewards as the session offers them.
#include <algorithm>

#include "ground/logger.h"
#include "play/game_controller.h"
#include "rules/def.h"
#include "save/data_mgr.h"

std::int32_t GameController::Coin() const { return DataMgr::Inst().Coin(); }

std::int32_t GameController::propCnt(PropType type) const {
  switch (type) {
    case PropType::BOMB:
      return _bombCnt;
    case PropType::HORIZONTAL:
      return _horiCnt;
    case PropType::VERTICAL:
      return _vertCnt;
  }
  Logger::LogErrorFormat("GameController.propCnt prop type: {0} not handled", static_cast<int>(type));
  return 0;
}

std::int32_t GameController::PropCost(PropType) const { return Def::PROP_COIN; }

bool GameController::hasEnoughCoin(PropType type) const { return Coin() >= PropCost(type); }

void GameController::useProp(PropType type) {
  if (!_isCanFireState()) return;
  const std::int32_t cnt = propCnt(type);
  if (cnt <= 0) {
    Logger::LogErrorFormat("GameController.useProp prop type: {0} cnt: {1} not enough", static_cast<int>(type), cnt);
    return;
  }
  const std::int32_t left = DataMgr::Inst()._addPropCnt(type, -1, false);
  if (type == PropType::BOMB) gameUI.UpdateBombCnt(_bombCnt = left);
  if (type == PropType::HORIZONTAL) gameUI.UpdateHoriCnt(_horiCnt = left);
  if (type == PropType::VERTICAL) gameUI.UpdateVertCnt(_vertCnt = left);
  ChangeFireType(type, true);
}

void GameController::buyProp(PropType type, bool isDouble) {
  if (!isDouble && !TrySpendCoin(PropCost(type), true, false)) return;
  const std::int32_t cnt = DataMgr::Inst()._addPropCnt(type, isDouble ? 2 : 1, true);
  if (type == PropType::BOMB) gameUI.UpdateBombCnt(_bombCnt = cnt);
  if (type == PropType::HORIZONTAL) gameUI.UpdateHoriCnt(_horiCnt = cnt);
  if (type == PropType::VERTICAL) gameUI.UpdateVertCnt(_vertCnt = cnt);
}

void GameController::addPropCnt(PropType type, std::int32_t cnt, bool flush) {
  const std::int32_t left = DataMgr::Inst()._addPropCnt(type, cnt, flush);
  if (type == PropType::BOMB) gameUI.UpdateBombCnt(_bombCnt = left);
  if (type == PropType::HORIZONTAL) gameUI.UpdateHoriCnt(_horiCnt = left);
  if (type == PropType::VERTICAL) gameUI.UpdateVertCnt(_vertCnt = left);
}

void GameController::OnAddCoin(std::int32_t coin, bool updateUI, bool flush) {
  if (coin == 0) return;
  _coin = DataMgr::Inst().AddCoin(coin, flush);
  if (updateUI) gameUI.UpdateCoin(_coin, true);
}

bool GameController::TrySpendCoin(std::int32_t coin, bool updateUI, bool flush) {
  if (coin <= 0 || Coin() < coin) return false;
  OnAddCoin(-coin, updateUI, flush);
  return true;
}

void GameController::OnAddCoinEffect() { gameUI.UpdateCoin(DataMgr::Inst().Coin(), true); }

void GameController::OnAddScore(std::int64_t score) {
  if (score <= 0) return;
  _score = std::min(SCORE_MAX, _score + score);
  if (_scoreBest < _score) {
    _scoreBest = _score;
    gameUI.UpdateScoreBest(_scoreBest, true);
  }
  gameUI.UpdateScore(_score, true);
}

void GameController::AddGotDiag(GotType gotType, int blockType, int type, eng::Callback callback, bool got) {
  std::vector<std::int32_t> types{type};
  if (blockType == Def::BLOCK_TYPE_QUESTION) types[0] = Def::blockQuestionPercent().Rand(world.Random());
  const std::vector<std::int32_t> claimed = types;
  gameUI.AddGotDiag(static_cast<GotDiagType>(gotType), blockType,
                    [life = _life.Token(), this, callback, got, claimed](bool isDouble) {
                      if (life.expired()) return;
                      if (callback) callback();
                      if (!got) return;
                      const int times = isDouble ? 2 : 1;
                      for (int t : claimed) {
                        if (t == Def::BLOCK_TYPE_COIN) {
                          OnAddCoin(times * Def::BLOCK_QUESTION_COIN_VALUE, true, true);
                        } else if (t >= Def::BLOCK_TYPE_BOMB && t <= Def::BLOCK_TYPE_VERTICAL) {
                          ChangeFireType(t, true);
                          if (times > 1) {
                            const auto prop = static_cast<PropType>(t - Def::BLOCK_TYPE_BOMB);
                            DataMgr::Inst()._addPropCnt(prop, times - 1, true);
                          }
                        } else if (t == Def::BLOCK_TYPE_CLEAR || t == Def::BLOCK_TYPE_BRICK ||
                                   t == Def::BLOCK_TYPE_DOUBLE) {
                          for (int i = 1; i < times; ++i) ChangeFireType(t, false);
                          ChangeFireType(t, true);
                        } else {
                          Logger::LogErrorFormat("GameController._OnGotBlockType blockType {0} not handled", t);
                        }
                      }
                    },
                    std::move(types));
}

void GameController::ShowGotDiag(eng::Callback callback) { gameUI.ShowGotDiag(std::move(callback)); }
