#pragma once
// A running game reduced to what the HUD asks of it: states, score, coins, props and the
// nested pause, with a record of what the HUD did to it.
#include <algorithm>
#include <cstdint>
#include <map>

#include "engine/clock.h"
#include "play/session.h"
#include "rules/def.h"

struct FakeSession final : ISession {
  explicit FakeSession(eng::Clock& clock) : clock(clock) {}

  eng::Clock& clock;
  GameState game = GameState::NOR;
  FireState fire = FireState::READY;
  std::int64_t score = 0, scoreBest = 0;
  std::int32_t coin = 0;
  std::map<PropType, std::int32_t> props{{PropType::BOMB, 0}, {PropType::HORIZONTAL, 0}, {PropType::VERTICAL, 0}};
  std::int32_t pauseCnt = 0;
  int enterDone = 0, uses = 0, saves = 0, clears = 0;

  GameState gameState() const override { return game; }
  FireState fireState() const override { return fire; }
  bool CanUsePropState() const override { return game == GameState::NOR && fire == FireState::READY; }
  std::int64_t Score() const override { return score; }
  std::int64_t ScoreBest() const override { return scoreBest; }
  std::int32_t Coin() const override { return coin; }

  std::int32_t propCnt(PropType type) const override { return props.at(type); }
  std::int32_t PropCost(PropType) const override { return Def::PROP_COIN; }
  bool hasEnoughCoin(PropType type) const override { return coin >= PropCost(type); }
  void useProp(PropType type) override {
    if (props[type] <= 0) return;
    --props[type];
    ++uses;
  }
  void buyProp(PropType type, bool isDouble) override {
    // A double purchase takes no coins; a single one adds nothing when the price is refused.
    if (isDouble) {
      props[type] += 2;
    } else if (TrySpendCoin(PropCost(type), true, true)) {
      props[type] += 1;
    }
  }

  void OnAddCoin(std::int32_t add, bool, bool flush) override {
    // The balance stops at zero: 30 coins with an add of -50 leave 0.
    coin = std::max(0, coin + add);
    saves += flush;
  }
  bool TrySpendCoin(std::int32_t price, bool, bool flush) override {
    if (coin < price) return false;
    coin -= price;
    saves += flush;
    return true;
  }

  void ClearGame() override { ++clears; }

  void PauseGame() override {
    clock.SetTimeScale(0);
    ++pauseCnt;
  }
  void ResumeGame() override {
    // A surplus resume keeps the count at zero. With two pauses held, the first resume leaves the
    // clock stopped and the second starts it.
    if (pauseCnt > 0) --pauseCnt;
    if (pauseCnt == 0) clock.SetTimeScale(1);
  }
  void ResetPause() override {
    pauseCnt = 0;
    clock.SetTimeScale(1);
  }
  std::int32_t PauseCnt() const override { return pauseCnt; }

  void OnUIEnterDone() override { ++enterDone; }
};
