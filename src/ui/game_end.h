#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/event.h"
#include "ui/dialog_kit.h"
#include "ui/layer.h"
#include "ui/text_tween.h"

namespace eng {
class Animator;
class Widget;
}  // namespace eng

// The end and revive dialog: opens when the wall has reached the red line, counts up
// the final and the best score, and offers restart, a revive by video and a revive for
// 200 coins. It only reports the chosen button's tag; the HUD carries the choice out.
//
// Widgets under the HUD: GameEnd/restart, GameEnd/revive_ads, GameEnd/revive_coin.
class GameEnd final : public Layer {
 public:
  using State = dialog::State;
  using CallbackString = std::function<void(const std::string& value)>;
  static constexpr const char* RESTART = "restart";
  static constexpr const char* REVIVE_ADS = "revive_ads";
  static constexpr const char* REVIVE_COIN = "revive_coin";
  static constexpr const char* kName = "GameEnd";
  static constexpr float kFadeIn = 0.3f;
  static constexpr float kFadeOut = kFadeIn * 0.8f;  // Hide() to closed

  // `coins` reads the player's coins (the revive by coins needs 200).
  GameEnd(eng::World& world, AdsHelper& ads, eng::Widget& parent, float designWidth,
          std::function<std::int32_t()> coins);
  ~GameEnd() override;

  // Refused (and logged) while the dialog is open.
  void Show(std::int64_t socre, std::int64_t bestScore, CallbackString callback);
  void Hide();
  // Back to waiting for the player, buttons on (after a video that gave no revive).
  void OnUpdateBtnState();

  void OnClickRestart();
  void OnClickReviveAds();
  void OnClickReviveCoin();
  bool _hasReviveChance() const { return true; }

  State state() const { return _state; }
  // Opening, waiting or answered: a second Show would be refused.
  bool IsOpen() const { return _state != State::Closed && _state != State::Closing; }
  TextTween& textScore() { return *_textScore; }
  TextTween& textBestScore() { return *_textBestScore; }

 private:
  void build();
  void _UpdateAllBtnState(bool interactable, bool excludeReward);
  void OnAnimFadeInDone();
  void OnAnimFadeOutDone();
  void click(const char* tag);

  eng::Widget* buttonRestart = nullptr;
  eng::Widget* buttonReviveCoin = nullptr;
  eng::Widget* buttonReviveAds = nullptr;
  eng::Widget* textReviveCoin = nullptr;
  eng::Animator* animator = nullptr;
  std::unique_ptr<TextTween> _textScore, _textBestScore;
  std::function<std::int32_t()> _coins;
  CallbackString OnBtnClick;
  State _state = State::Closed;
  AdsHelper& _ads;  // the facade, borrowed: it outlives the HUD
  eng::Subscription _rewardReady;
  eng::Subscription _restartSub, _adsSub, _coinSub;
};
