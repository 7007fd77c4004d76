#include "play/economy.h"

#include <utility>

GameEconomy::GameEconomy(IRandom& random, ChangeFireTypeFn changeFireType)
    : _random(random), _changeFireType(std::move(changeFireType)) {}

void GameEconomy::Load() {}
void GameEconomy::ShowCounters() {}
void GameEconomy::OnAddCoin(std::int32_t, bool, bool) {}
bool GameEconomy::TrySpendCoin(std::int32_t, bool, bool) { return false; }
void GameEconomy::OnAddCoinEffect() {}
void GameEconomy::OnAddScore(std::int64_t) {}
void GameEconomy::SyncScore() {}
std::int32_t GameEconomy::PropCost(PropType) const { return PROP_PRICE; }
bool GameEconomy::hasEnoughCoin(PropType) const { return false; }
std::int32_t GameEconomy::propCnt(PropType) const { return 0; }
bool GameEconomy::useProp(PropType) { return false; }
bool GameEconomy::buyProp(PropType, bool) { return false; }
void GameEconomy::addPropCnt(PropType, std::int32_t, bool) {}
void GameEconomy::addPropCnt(int, std::int32_t, bool) {}
bool GameEconomy::PayRevive() { return false; }
void GameEconomy::AddGotDiag(GotType, int, int, eng::Callback, bool) {}
void GameEconomy::ShowGotDiag(eng::Callback callback) {
  if (callback) callback();
}
void GameEconomy::_ConfirmGotDiagEmpty() {}
void GameEconomy::_OnGotBlockTypes(std::int32_t, bool, const std::vector<int>&) {}
void GameEconomy::Flush() {}
void GameEconomy::setPropMirror(PropType, std::int32_t) {}
void GameEconomy::afterChange(bool) {}
