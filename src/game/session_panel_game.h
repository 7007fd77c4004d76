#pragma once
#include "panel/panel_game.h"
#include "play/game_controller.h"

// The developer panel's view of the session controller.
class SessionPanelGame final : public IPanelGame {
 public:
  explicit SessionPanelGame(GameController& controller) : _c(controller) {}
  void PauseGame() override { _c.PauseGame(); }
  void ResumeGame() override { _c.ResumeGame(); }
  std::int32_t PauseCnt() const override { return _c.PauseCnt(); }
  void AddCoin(std::int32_t coin) override { _c.OnAddCoin(coin, true, true); }
  void AddProps(PropType type, std::int32_t cnt) override { _c.addPropCnt(type, cnt, true); }
  // A shot is in the air or being played out only in FIRE.
  bool CanMoveWall() const override { return _c.fireState() != FireState::FIRE; }

 private:
  GameController& _c;
};
