// The HUD's dialog flows: the end of a game, rewards, props and coins, and the two ways
// to adverts. Each flow that pauses resumes once on every way out.
#include <memory>
#include <string>

#include "ui/debug_switch.h"
#include "engine/join.h"
#include "engine/widget.h"
#include "engine/world.h"
#include "ground/logger.h"
#include "rules/def.h"
#include "save/ads_data_mgr.h"
#include "save/inters_pacing.h"
#include "ads/ads_helper.h"
#include "sound/safe_snd_mgr.h"
#include "platform/channel.h"
#include "ui/coin_diag.h"
#include "ui/game_end.h"
#include "ui/game_ui.h"
#include "ui/got_diag.h"
#include "ui/prop_diag.h"
#include "ui/setting_layer.h"

namespace {

void call(const CallbackBool& callback, bool value) {
  if (callback) callback(value);
}
void call(const Callback& callback) {
  if (callback) callback();
}

// `f` only while the HUD lives: an advert may report after a restart destroyed it.
template <class F>
auto bound(eng::LifeToken life, F f) {
  return [life = std::move(life), f = std::move(f)](auto&&... args) {
    if (!life.expired()) f(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace

void GameUI::advertStarts() {
  ++_advertsRunning;
  _curtain->SetActive(true);
}

void GameUI::advertEnds() {
  if (_advertsRunning > 0) --_advertsRunning;
  if (_advertsRunning == 0) _curtain->SetActive(false);
}

void GameUI::ShowIntersAds(IntersAdsType type, CallbackBool callback) {
  if (DebugSwitchOn(TestID::AdsOff)) {
    call(callback, false);
    return;
  }
  if (CountIntersMoment(_services.adsCounters(), type)) {
    AdsHelper& ads = _services.ads;
    if (ads.isInterstitialReady() && !ads.isShowing()) {
      advertStarts();
      ads.showInterstitial(bound(_life.Token(), [this, type, callback](bool shown) {
        advertEnds();
        // Only an advert the player saw starts the count again; one that failed to show
        // leaves the moment due, so the next one of its kind tries again.
        if (shown) {
          IntersShown(_services.adsCounters(), type);
        } else {
          Logger::Log("GameUI.ShowIntersAds: the interstitial was not shown");
        }
        call(callback, shown);
      }));
      return;
    }
    ads.requestInterstitial();
  }
  call(callback, false);
}

void GameUI::ShowRewardAds(CallbackBool callback) {
  if (DebugSwitchOn(TestID::AdsOff)) {
    call(callback, true);  // the debug switch grants the reward without a video
    return;
  }
  AdsHelper& ads = _services.ads;
  if (!ads.isRewardReady() || ads.isShowing()) {
    ads.requestRewardBasedVideo();
    call(callback, false);
    return;
  }
  advertStarts();
  // Both of the video's reports feed one join, which answers once, after the close,
  // with whether the reward was earned; it never answers a HUD that has gone.
  auto earned = std::make_shared<bool>(false);
  auto join = eng::Join::Make(
      _world.scheduler,
      [this, earned, callback] {
        advertEnds();
        call(callback, *earned);
      },
      _life.Token());
  auto reward = join->Add();
  auto close = join->Add();
  join->Seal();
  ads.showReward(
      [earned, reward](bool isSucc) {
        *earned = *earned || isSucc;
        reward();
      },
      [earned, close](bool isSucc) {
        *earned = *earned || isSucc;
        close();
      });
}

void GameUI::ShowEnd(Callback reviveCallback) {
  if (_gameEnd->IsOpen()) {
    Logger::LogError("GameUI.ShowEnd: the end dialog is already open");
    return;
  }
  if (!_session) {
    Logger::LogError("GameUI.ShowEnd: no running game");
    return;
  }
  PauseGame();
  _gameEnd->Show(_session->Score(), _session->ScoreBest(),
                 [this, reviveCallback](const std::string& tag) { onEndChoice(tag, reviveCallback); });
}

float GameUI::EndClosingSeconds() const { return GameEnd::kFadeOut; }

void GameUI::onEndChoice(const std::string& tag, const Callback& reviveCallback) {
  if (tag == GameEnd::RESTART) {
    ShowIntersAds(IntersAdsType::RESTART, [this](bool) { RestartGame(); });
  } else if (tag == GameEnd::REVIVE_ADS) {
    ShowRewardAds([this, reviveCallback](bool isSucc) {
      if (!isSucc) {
        _gameEnd->OnUpdateBtnState();  // stays open, the player chooses again
        return;
      }
      ResumeGame();
      call(reviveCallback);
      _gameEnd->Hide();
    });
  } else if (tag == GameEnd::REVIVE_COIN) {
    // Checked again here: the price is taken whole or not at all. Not saved on its own:
    // the revive saves the record with the emptied wall, so a kill in between costs
    // the player nothing.
    if (!_session || !_session->TrySpendCoin(Def::REVIVE_COIN, true, false)) {
      Logger::LogErrorFormat("GameUI.ShowEnd revive_coin refused: coins {0}, price {1}",
                             _session ? _session->Coin() : 0, Def::REVIVE_COIN);
      _gameEnd->OnUpdateBtnState();
      return;
    }
    ResumeGame();
    call(reviveCallback);
    _gameEnd->Hide();
  }
}

void GameUI::RestartGame() {
  if (_restarting) return;  // the screen is already on its way
  _restarting = true;
  // The new screen starts unpaused anyway; the old one leaves no pause behind.
  if (_session) {
    _session->ClearGame();
    _session->ResetPause();
  }
  _world.screens.Load(kGameScreen);
}

void GameUI::AddGotDiag(GotDiagType gotType, std::int32_t blockType, CallbackBool callback,
                        std::vector<std::int32_t> types) {
  _gotDiag->Add(
      gotType, blockType,
      [this, gotType, callback](const std::string& tag, bool last) { onGotChoice(gotType, tag, last, callback); },
      std::move(types));
}

void GameUI::onGotChoice(GotDiagType gotType, const std::string& tag, bool last, const CallbackBool& callback) {
  if (tag == GotDiag::DOUBLE) {
    ShowRewardAds([this, callback, last](bool isSucc) {
      call(callback, isSucc);
      if (last) _gotDiag->Hide();
    });
    return;
  }
  const IntersAdsType moment = gotType == GotDiagType::QUESTION ? IntersAdsType::QUESTION : IntersAdsType::MERGE;
  ShowIntersAds(moment, [this, callback, last](bool) {
    call(callback, false);
    if (last) _gotDiag->Hide();
  });
}

void GameUI::ShowGotDiag(Callback callback) { _gotDiag->Show(std::move(callback)); }

void GameUI::_ConfirmGotDiagEmpty() { _gotDiag->_ConfirmEmpty(); }

void GameUI::TryUseProp(PropType type) {
  // A shortcut reaches here without the buttons, which a dialog or an advert covers: a
  // prop used then would fire into a paused game behind them.
  if (IsBusy()) {
    Logger::LogErrorFormat("GameUI.TryUseProp type: {0}: a dialog or an advert is up", static_cast<int>(type));
    return;
  }
  if (!_session || !_session->CanUsePropState()) {
    Logger::AssertFormat(false, "GameUI.TryUseProp type: {0}, not in can use state", static_cast<int>(type));
    return;
  }
  if (_session->propCnt(type) <= 0) {
    ShowPropDiag(type);
    return;
  }
  _session->useProp(type);
}

void GameUI::ShowPropDiag(PropType type) {
  // A second entry would pause twice for one answer: the game would stay frozen. Nor
  // does a dialog open over another one or over an advert.
  if (IsBusy()) {
    Logger::LogErrorFormat("GameUI.ShowPropDiag type: {0}: a dialog or an advert is up", static_cast<int>(type));
    return;
  }
  if (!_session) {
    Logger::LogError("GameUI.ShowPropDiag: no running game");
    return;
  }
  PauseGame();
  _propDiag->Show(type, _session->PropCost(type), [this, type](const std::string& tag) { onPropChoice(type, tag); });
}

void GameUI::onPropChoice(PropType type, const std::string& tag) {
  if (tag == PropDiag::Tag_Ads) {
    // Resumed whatever the video gave.
    ShowRewardAds([this, type](bool isSucc) {
      if (isSucc && _session) _session->buyProp(type, true);
      ResumeGame();
    });
    return;
  }
  if (tag == PropDiag::Tag_Buy) {
    if (_session && _session->hasEnoughCoin(type)) {
      _session->buyProp(type, false);
    } else {
      // As the add-coin button does, without its click; the coin dialog holds pauses
      // of its own.
      PauseGame();
      ShowCoinDiag([this] { ResumeGame(); });
    }
  }
  ResumeGame();
}

void GameUI::ShowCoinDiag(Callback callback) {
  if (IsBusy()) {
    // The caller's own pause is released through its callback, now.
    Logger::LogError("GameUI.ShowCoinDiag: a dialog or an advert is up");
    call(callback);
    return;
  }
  PauseGame();
  _coinDiag->Show([this, callback](const std::string& tag) { onCoinChoice(tag, callback); });
}

void GameUI::onCoinChoice(const std::string& tag, const Callback& callback) {
  if (tag == CoinDiag::Tag_Ads) {
    ShowRewardAds([this, callback](bool isSucc) {
      if (isSucc && _session) _session->OnAddCoin(Def::REWARD_AD_COIN, true, true);
      ResumeGame();
      call(callback);
    });
    return;
  }
  ResumeGame();
  call(callback);
}

void GameUI::OnClickSetting() {
  if (IsBusy()) {
    Logger::LogError("GameUI.OnClickSetting: a dialog or an advert is up");
    return;
  }
  PauseGame();
  _settingLayer->Show([this](const std::string& tag) { onSettingChoice(tag); });
}

// Only a dialog that waits for its answer takes one; one still opening or closing lets
// the key pass unanswered. True when a dialog with a safe way out was up.
bool GameUI::answerBack() {
  // A reward or end dialog has no safe answer, and nothing under it is answered.
  if (_gameEnd->IsOpen() || _gotDiag->IsOpen()) return false;
  auto waiting = [](const TagDiag& d) { return d.state() == dialog::State::Waiting; };
  if (_settingLayer->IsOpen()) {
    if (waiting(*_settingLayer)) _settingLayer->OnClickResume();
    return true;
  }
  if (_propDiag->IsOpen()) {
    if (waiting(*_propDiag)) _propDiag->OnClickContinue();
    return true;
  }
  if (_coinDiag->IsOpen()) {
    if (waiting(*_coinDiag)) _coinDiag->OnClickContinue();
    return true;
  }
  return false;
}

void GameUI::OnBackKey() { OnKey("Escape"); }

void GameUI::OnPauseKey() { OnKey("P"); }

void GameUI::OnFocusLost() {
  if (IsBusy()) return;
  OnClickSetting();
}

void GameUI::onSettingChoice(const std::string& tag) {
  if (tag == SettingLayer::Tag_Restart) {
    ShowIntersAds(IntersAdsType::RESTART, [this](bool) { RestartGame(); });
  } else if (tag == SettingLayer::Tag_Privacy) {
    // The layer stays open over the paused game.
    _world.OpenURL(Channel::privacyUrl());
  } else if (tag == SettingLayer::Tag_Resume) {
    ResumeGame();
  }
}

void GameUI::OnClickAddCoin() {
  PauseGame();
  ShowCoinDiag([this] { ResumeGame(); });
}

void GameUI::OnClickBomb() { TryUseProp(PropType::BOMB); }
void GameUI::OnClickHorizontal() { TryUseProp(PropType::HORIZONTAL); }
void GameUI::OnClickVertical() { TryUseProp(PropType::VERTICAL); }
void GameUI::OnClickAddBomb() { ShowPropDiag(PropType::BOMB); }
void GameUI::OnClickAddHori() { ShowPropDiag(PropType::HORIZONTAL); }
void GameUI::OnClickAddVert() { ShowPropDiag(PropType::VERTICAL); }
