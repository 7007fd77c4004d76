#pragma once
// A game that is always ready to fire and holds a little of everything, so every
// dialog has something to show.
#include <algorithm>
#include <cstdint>
#include <map>

#include "engine/clock.h"
#include "play/session.h"
#include "rules/def.h"

struct PreviewSession final : ISession {
  explicit PreviewSession(eng::Clock& clock) : clock(clock) {}

  eng::Clock& clock;
  std::int32_t coin = 150;
  std::int32_t pauseCnt = 0;
  // HORIZONTAL starts at zero, so the prop preview, which opens that type, shows one the player
  // has run out of.
  std::map<PropType, std::int32_t> props{{PropType::BOMB, 1}, {PropType::HORIZONTAL, 0}, {PropType::VERTICAL, 3}};

  GameState gameState() const override { return GameState::NOR; }
  FireState fireState() const override { return FireState::READY; }
  bool CanUsePropState() const override { return true; }
  std::int64_t Score() const override { return 12840; }
  std::int64_t ScoreBest() const override { return 30512; }
  std::int32_t Coin() const override { return coin; }
  std::int32_t propCnt(PropType type) const override { return props.at(type); }
  std::int32_t PropCost(PropType) const override { return Def::PROP_COIN; }
  bool hasEnoughCoin(PropType type) const override { return coin >= PropCost(type); }
  void useProp(PropType type) override { props[type] = std::max(0, props[type] - 1); }
  void buyProp(PropType type, bool isDouble) override {
    if (isDouble) props[type] += 2;
    else if (TrySpendCoin(PropCost(type), true, true)) props[type] += 1;
  }
  void OnAddCoin(std::int32_t add, bool, bool) override { coin = std::max(0, coin + add); }
  bool TrySpendCoin(std::int32_t price, bool, bool) override {
    if (coin < price) return false;
    coin -= price;
    return true;
  }
  void PauseGame() override {
    ++pauseCnt;
    clock.SetTimeScale(0);
  }
  void ResumeGame() override {
    if (pauseCnt > 0) --pauseCnt;
    if (pauseCnt == 0) clock.SetTimeScale(1);
  }
  void ResetPause() override {
    pauseCnt = 0;
    clock.SetTimeScale(1);
  }
  std::int32_t PauseCnt() const override { return pauseCnt; }
  void OnUIEnterDone() override {}
  void ClearGame() override {}
};
