#include "ui/game_end.h"

#include <utility>

#include "engine/animator.h"
#include "engine/widget.h"
#include "engine/world.h"
#include "ground/logger.h"
#include "rules/def.h"
#include "ads/ads_helper.h"
#include "sound/safe_snd_mgr.h"
#include "ui/dialog_kit.h"
#include "ui/lang_text.h"

namespace {
constexpr float kCount = 0.5f;  // the scores count up over this
constexpr glm::vec2 kReviveSize{370, 170};
constexpr float kReviveX = 200, kReviveY = -130;
}  // namespace

GameEnd::GameEnd(eng::World& world, AdsHelper& ads, eng::Widget& parent, float designWidth,
                 std::function<std::int32_t()> coins)
    : Layer(world, dialog::Dialog(parent, kName), designWidth), _coins(std::move(coins)), _ads(ads) {
  build();
}

GameEnd::~GameEnd() = default;

void GameEnd::build() {
  eng::Widget& root = Root();
  eng::Widget& panel = dialog::Panel(root, {880, 1100});
  panel.Place({0.5f, 0.5f}, {0, 30}, {880, 1100});

  LangText(dialog::Text(panel, "title", {0, 500}, {800, 100}, 66), LangID::end_title);
  // The final score large, the best score under it.
  eng::Widget& score = dialog::Text(panel, "score", {0, 360}, {800, 170}, 150, dialog::kGold);
  _textScore = std::make_unique<TextTween>(_world, score);
  eng::Widget& bestCaption = dialog::Text(panel, "best_caption", {-170, 235}, {320, 80}, 50, {0.8f, 0.82f, 1, 1});
  bestCaption.label->align = eng::TextAlign::Right;
  LangText(bestCaption, LangID::end_score_best);
  eng::Widget& best = dialog::Text(panel, "score_best", {170, 235}, {320, 80}, 56);
  best.label->align = eng::TextAlign::Left;
  _textBestScore = std::make_unique<TextTween>(_world, best);
  _textScore->Value(0);
  _textBestScore->Value(0);

  dialog::Picture(panel, "rule", "panel", {0, 150}, {700, 6}).image->color = {1, 1, 1, 0.2f};
  LangText(dialog::Text(panel, "revive_caption", {0, 70}, {800, 80}, 54), LangID::end_revive);

  // The two revives side by side, restart across the bottom.
  buttonReviveAds = &dialog::Button(root, REVIVE_ADS, "btn_purple", {-kReviveX, kReviveY}, kReviveSize);
  dialog::Picture(*buttonReviveAds, "icon", "video", {0, 0}, {120, 120});
  buttonReviveCoin = &dialog::Button(root, REVIVE_COIN, "btn_yellow", {kReviveX, kReviveY}, kReviveSize);
  dialog::Picture(*buttonReviveCoin, "icon", "coin", {-80, 0}, {100, 100});
  textReviveCoin = &dialog::Text(*buttonReviveCoin, "text", {55, 0}, {190, 120}, 64);
  textReviveCoin->label->alsoShows = dialog::kDigits;
  buttonRestart = &dialog::Button(root, RESTART, "btn_blue", {0, -360}, {770, 150});
  LangText(dialog::Text(*buttonRestart, "text", {0, 0}, {770, 150}, 60), LangID::setting_restart);
  _restartSub = buttonRestart->button->OnClick.Subscribe([this] { OnClickRestart(); });
  _adsSub = buttonReviveAds->button->OnClick.Subscribe([this] { OnClickReviveAds(); });
  _coinSub = buttonReviveCoin->button->OnClick.Subscribe([this] { OnClickReviveCoin(); });

  animator = &root.AddAnimator(_world.tweens);
  animator->AddClip("FadeIn", dialog::PopClip(true, kFadeIn, "OnAnimFadeInDone"));
  // This dialog's closing trigger is spelt with a lower-case f; the clip is registered
  // under exactly that name, or Hide would never close it.
  animator->AddClip("fadeOut", dialog::PopClip(false, kFadeOut, "OnAnimFadeOutDone"));
  animator->SetEntry("FadeIn");
  animator->On("OnAnimFadeInDone", [this] { OnAnimFadeInDone(); });
  animator->On("OnAnimFadeOutDone", [this] { OnAnimFadeOutDone(); });
}

void GameEnd::Show(std::int64_t socre, std::int64_t bestScore, CallbackString callback) {
  if (IsOpen()) {
    Logger::LogErrorFormat("GameEnd.Show refused: the dialog is {0}", dialog::Name(_state));
    return;
  }
  Logger::LogFormat("GameEnd.Show score: {0}, bestScore: {1}", socre, bestScore);
  textReviveCoin->label->text = std::to_string(Def::REVIVE_COIN);
  OnBtnClick = std::move(callback);
  _UpdateAllBtnState(false, false);
  _state = State::Opening;
  // Without an advert network the coins are the one revive, in the middle.
  const bool video = dialog::VideosOffered(_ads);
  buttonReviveCoin->Place({0.5f, 0.5f}, {video ? kReviveX : 0.0f, kReviveY}, kReviveSize);
  if (video) {
    _rewardReady = _ads.addRewardAdsListner([this] {
      if (dialog::BeforeAnswer(_state)) dialog::SetButtonState(*buttonReviveAds, true);
    });
    dialog::AskForVideo(_ads);
  }
  if (Root().ActiveSelf())
    animator->SetTrigger("FadeIn");  // reopened while fading out
  else
    Root().SetActive(true);  // plays the fade-in
  // The game is paused while the dialog shows: the counters run on real time.
  _textScore->UnScaledTime(true);
  _textBestScore->UnScaledTime(true);
  _textScore->ToValue(socre, kCount);
  _textBestScore->ToValue(bestScore, kCount);
}

void GameEnd::_UpdateAllBtnState(bool interactable, bool excludeReward) {
  dialog::SetButtonState(*buttonReviveAds, excludeReward ? dialog::RewardReady(_ads) : interactable);
  dialog::SetButtonState(*buttonRestart, interactable);
  dialog::SetButtonState(*buttonReviveCoin, interactable && _coins && _coins() >= Def::REVIVE_COIN);
  buttonReviveAds->SetActive(dialog::VideosOffered(_ads));
  buttonReviveCoin->SetActive(true);
}

void GameEnd::OnAnimFadeInDone() {
  // The video button may be lit and pressed before the fade ends; going on would switch the
  // buttons back on after the answer.
  if (_state != State::Opening) return;  // answered during the fade-in
  _state = State::Waiting;
  _UpdateAllBtnState(true, true);
}

void GameEnd::OnUpdateBtnState() {
  // A video result that arrives during or after the fade-out must not bring the buttons back.
  // Otherwise the stored callback is still in place, so the next press is reported as before.
  if (_state == State::Closed || _state == State::Closing) return;
  _state = State::Waiting;
  _UpdateAllBtnState(true, true);
}

void GameEnd::OnClickRestart() { click(RESTART); }
void GameEnd::OnClickReviveAds() { click(REVIVE_ADS); }

void GameEnd::OnClickReviveCoin() {
  // The button was set at the fade-in; the coins may have changed since.
  if (_coins && _coins() < Def::REVIVE_COIN) {
    Logger::LogErrorFormat("GameEnd.OnClickReviveCoin coins: {0}, a revive costs {1}", _coins(), Def::REVIVE_COIN);
    // Refreshing greys the coin button to match the balance just read, while the other choices
    // stay open.
    if (dialog::BeforeAnswer(_state)) _UpdateAllBtnState(true, true);
    return;
  }
  click(REVIVE_COIN);
}

void GameEnd::click(const char* tag) {
  if (!dialog::BeforeAnswer(_state)) {
    Logger::LogErrorFormat("GameEnd.OnClick {0} ignored while {1}", tag, dialog::Name(_state));
    return;
  }
  SafeSndMgr::clickBtn();
  // Leaving the waiting state before the handler runs makes a second press, even one from inside
  // the handler, end at the check above.
  _state = State::Answered;
  _UpdateAllBtnState(false, false);
  if (OnBtnClick) {
    // The copy keeps the running function alive even if the member is cleared or replaced during
    // the call.
    const CallbackString handler = OnBtnClick;  // the handler may close the dialog
    handler(tag);
  }
}

void GameEnd::Hide() {
  if (_state == State::Closed || _state == State::Closing) return;
  // IsOpen turns false here, before the fade has finished, so Show is accepted again during the
  // fade-out.
  _state = State::Closing;
  _UpdateAllBtnState(false, false);
  animator->SetTrigger("fadeOut");
}

void GameEnd::OnAnimFadeOutDone() {
  // Dropping the callback and the advert listener here releases what they hold until the next Show
  // sets new ones.
  OnBtnClick = nullptr;
  _rewardReady.Reset();
  _state = State::Closed;
  Root().SetActive(false);
}
