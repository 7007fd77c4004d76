#include "ui/tag_diag.h"

#include <utility>

#include "engine/animator.h"
#include "engine/widget.h"
#include "engine/world.h"
#include "ground/logger.h"
#include "ads/ads_helper.h"
#include "sound/safe_snd_mgr.h"

namespace {
constexpr float kFade = 0.3f;
}  // namespace

TagDiag::TagDiag(eng::World& world, AdsHelper& ads, eng::Widget& parent, const char* name, float designWidth,
                 std::string firstTag)
    : Layer(world, dialog::Dialog(parent, name), designWidth), _btnTag(std::move(firstTag)), _ads(ads) {
  animator = &Root().AddAnimator(_world.tweens);
  animator->AddClip("FadeIn", dialog::PopClip(true, kFade, "OnFadeInDone"));
  animator->AddClip("FadeOut", dialog::PopClip(false, kFade * 0.8f, "OnFadeOutDone"));
  animator->SetEntry("FadeIn");
  animator->On("OnFadeInDone", [this] { OnFadeInDone(); });
  animator->On("OnFadeOutDone", [this] { OnFadeOutDone(); });
}

TagDiag::~TagDiag() = default;

eng::Widget& TagDiag::addButton(eng::Widget& parent, const char* name, const std::string& sprite, glm::vec2 position,
                                glm::vec2 size, bool video) {
  eng::Widget& b = dialog::Button(parent, name, sprite, position, size);
  // The video button is kept apart because its state depends on a loaded reward. There is one
  // slot, so a later video button takes the place of an earlier one.
  if (video)
    _video = &b;
  else
    _buttons.push_back(&b);
  return b;
}

bool TagDiag::open(const char* who, CallbackString handler) {
  if (IsOpen()) {
    Logger::LogErrorFormat("{0}.Show refused: the dialog is {1}", who, dialog::Name(_state));
    return false;
  }
  callback = std::move(handler);
  _UpdateAllBtnState(false, false);
  _state = State::Opening;
  if (_video) _video->SetActive(dialog::VideosOffered(_ads));
  if (VideoShown()) {
    _rewardReady = _ads.addRewardAdsListner([this] {
      // Only before the press: a video that loads later offers nothing a second time.
      if (dialog::BeforeAnswer(_state)) dialog::SetButtonState(*_video, true);
    });
    dialog::AskForVideo(_ads);
  }
  Root().SetActive(true);  // plays the fade-in
  return true;
}

bool TagDiag::VideoShown() const { return _video && _video->ActiveSelf(); }

void TagDiag::_UpdateAllBtnState(bool interactable, bool excludeReward) {
  if (_video) dialog::SetButtonState(*_video, excludeReward ? dialog::RewardReady(_ads) : interactable);
  for (eng::Widget* b : _buttons) dialog::SetButtonState(*b, interactable);
}

void TagDiag::OnUpdateBtnState() {
  if (!dialog::BeforeAnswer(_state)) return;
  // Once this is set, a fade-in that ends later finds the state changed and does nothing.
  _state = State::Waiting;
  _UpdateAllBtnState(true, true);
}

void TagDiag::OnFadeInDone() {
  if (_state != State::Opening) return;  // pressed during the fade-in
  _state = State::Waiting;
  _UpdateAllBtnState(true, true);
}

void TagDiag::press(const char* tag, Press what) {
  if (!dialog::BeforeAnswer(_state)) {
    Logger::LogErrorFormat("{0}.OnClick {1} ignored while {2}", Root().name, tag, dialog::Name(_state));
    return;
  }
  SafeSndMgr::clickBtn();
  _btnTag = tag;
  // A Note press ends here: the tag is kept, but the handler is not called and the dialog stays
  // open.
  if (what == Press::Note) return;
  if (what == Press::Report) {
    if (callback) {
      const CallbackString handler = callback;  // the handler may close the layer
      handler(_btnTag);
    }
    return;
  }
  // Set before the fade-out starts, so further presses are refused while it plays and
  // OnFadeOutDone accepts its end.
  _state = State::Closing;
  _UpdateAllBtnState(false, false);
  animator->SetTrigger("FadeOut");
}

void TagDiag::OnFadeOutDone() {
  if (_state != State::Closing) return;
  _state = State::Closed;
  // The listener serves one opening; open adds a new one.
  _rewardReady.Reset();
  Root().SetActive(false);
  // Taken first: the handler may open this dialog again.
  const CallbackString handler = std::exchange(callback, nullptr);
  if (handler) handler(_btnTag);
}
