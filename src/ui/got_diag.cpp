#include "ui/got_diag.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/animator.h"
#include "engine/widget.h"
#include "engine/world.h"
#include "ground/logger.h"
#include "rules/block_catalogue.h"
#include "rules/def.h"
#include "ads/ads_helper.h"
#include "lang/lang_utils.h"
#include "sound/safe_snd_mgr.h"
#include "ui/dialog_kit.h"
#include "ui/lang_text.h"
#include "ui/reward_names.h"

namespace {
constexpr float kFade = 0.3f;
constexpr float kNext = 0.5f;
constexpr glm::vec2 kButton{380, 150};
constexpr float kButtonY = -430;
// The two buttons sit at -210 and 210; with a width of 380 each reaches to 20 from the middle,
// which leaves a gap of 40 between them.
constexpr float kButtonX = 210;
// The reward's name hangs under its picture; names of two rewards take three lines and
// a smaller size, so they still end above the buttons.
constexpr float kRewardTop = -225;
constexpr float kRewardFont = 56, kRewardFontLong = 44;
constexpr float kRewardWidth = 820;

// The position is that of the label's centre, so half the height is taken off to keep the top edge
// at kRewardTop whatever the number of lines. With a line spacing of 1, one line is 56 high and
// centred at -253, while three lines are 132 high and centred at -291.
void placeRewardText(eng::Widget& reward, const std::string& text) {
  const auto lines = static_cast<float>(1 + std::count(text.begin(), text.end(), '\n'));
  eng::Label& label = *reward.label;
  label.text = text;
  label.fontSize = lines > 1 ? kRewardFontLong : kRewardFont;
  const float height = lines * label.fontSize * label.lineSpacing;
  reward.Place({0.5f, 0.5f}, {0, kRewardTop - height / 2}, {kRewardWidth, height});
}
}  // namespace

GotDiag::GotDiag(eng::World& world, AdsHelper& ads, eng::Widget& parent, float designWidth)
    : Layer(world, dialog::Dialog(parent, kName), designWidth), _ads(ads) {
  build();
  spritesDict = {{7, sprite256}, {8, sprite512}, {9, sprite1024}, {10, sprites2k[0]}, {Def::BLOCK_TYPE_QUESTION, spriteQuest}};
  Logger::AssertFormat(sprites2k.size() == 1, "GotDiag sprites2k len: {0}, expected: {1}", sprites2k.size(), 1);
  for (const auto& [type, sprite] : spritesDict) image->image->alsoShows.push_back(sprite);
  for (const BlockKind& kind : BlockKinds())
    if (*kind.rewardPicture) imageGot->image->alsoShows.push_back(kind.rewardPicture);
}

GotDiag::~GotDiag() = default;

void GotDiag::build() {
  eng::Widget& root = Root();
  eng::Widget& panel = dialog::Panel(root, {900, 1180});
  panel.Place({0.5f, 0.5f}, {0, 40}, {900, 1180});
  titleLabel = &dialog::Text(panel, "title", {0, 505}, {820, 100}, 66, dialog::kGold);
  LangText(*titleLabel, LangID::got_merge);
  titleLabel->label->alsoShows = LangUtils::localizedText(LangID::got_question);
  totalLabel = &dialog::Picture(panel, "total", "round", {400, 545}, {110, 110});
  totalLabel->image->color = {0.92f, 0.27f, 0.27f, 1};
  totalLabel->AddLabel("1").fontSize = 56;
  totalLabel->label->outline = true;
  totalLabel->label->alsoShows = dialog::kDigits;
  image = &dialog::Picture(panel, "image", sprite256, {0, 290}, {270, 270});
  descLabel = &dialog::Text(panel, "desc", {0, 105}, {820, 76}, 50);
  descLabel->label->alsoShows =
      LangUtils::localizedText(LangID::got_desc) + LangUtils::localizedText(LangID::got_desc_new);
  imageGot = &dialog::Picture(panel, "image_got", FindBlockKind(Def::BLOCK_TYPE_BRICK)->rewardPicture, {0, -95}, {240, 240});
  coinLabel = &dialog::Text(panel, "coin_label", {205, -150}, {200, 90}, 66, dialog::kGold);
  coinLabel->label->alsoShows = std::string("x") + dialog::kDigits;
  rewardLabel = &dialog::Text(panel, "reward", {0, kRewardTop - 34}, {kRewardWidth, 68}, kRewardFont, dialog::kGold);
  rewardLabel->label->wrap = true;
  rewardLabel->label->alsoShows = AllRewardNames() + "+";

  buttonAds = &dialog::Button(root, DOUBLE, "btn_yellow", {-kButtonX, kButtonY}, kButton);
  dialog::Picture(*buttonAds, "icon", "video", {-105, 0}, {96, 96});
  dialog::Text(*buttonAds, "text", {45, 0}, {200, 120}, 72).label->text = "x2";
  buttonClaim = &dialog::Button(root, CLAIM, "btn_green", {kButtonX, kButtonY}, kButton);
  textClaim = &dialog::Text(*buttonClaim, "text", {0, 0}, kButton, 58);
  textClaim->label->alsoShows =
      LangUtils::localizedText(LangID::got_btn) + LangUtils::localizedText(LangID::setting_continue);
  _claimSub = buttonClaim->button->OnClick.Subscribe([this] { OnClickClaim(); });
  _doubleSub = buttonAds->button->OnClick.Subscribe([this] { OnClickDouble(); });

  animator = &root.AddAnimator(_world.tweens);
  animator->AddClip("FadeIn", dialog::PopClip(true, kFade, "OnAnimFadeInDone"));
  animator->AddClip("FadeOut", dialog::PopClip(false, kFade * 0.8f, "OnAnimFadeOutDone"));
  animator->AddClip("Next", dialog::NextClip(kNext, "OnAnimNextOutDone", "OnAnimNextDone"));
  animator->SetEntry("FadeIn");
  animator->On("OnAnimFadeInDone", [this] { OnAnimFadeInDone(); });
  animator->On("OnAnimNextOutDone", [this] { OnAnimNextOutDone(); });
  animator->On("OnAnimNextDone", [this] { OnAnimNextDone(); });
  animator->On("OnAnimFadeOutDone", [this] { OnAnimFadeOutDone(); });
}

// Only queues. On an open dialog the count in the corner stays as it is until _nextCmd writes it
// again.
void GotDiag::Add(Type gotType, std::int32_t blockType, CallbackStringBool callback, std::vector<std::int32_t> types) {
  questCmds.push_back(std::make_shared<const QuestCmd>(gotType, blockType, std::move(callback), std::move(types)));
}

void GotDiag::Show(Callback callback) {
  if (callback) OnDoneCallbacks.push_back(std::move(callback));
  // An open dialog goes on as it is, buttons included; it calls this completion too
  // when it closes.
  if (IsOpen()) return;
  // The buttons start off and wait for OnAnimFadeInDone, which turns them on.
  _UpdateAllBtnState(false, false);
  if (!questCmds.empty()) {
    _nextCmd(true);
    return;
  }
  _onDone();  // nothing to show
}

void GotDiag::_nextCmd(bool init) {
  if (questCmds.empty()) return;
  totalLabel->label->text = std::to_string(questCmds.size());
  curCmd = std::move(questCmds.front());
  questCmds.pop_front();
  if (!init) {
    _state = State::Next;
    animator->SetTrigger("Next");
    return;
  }
  _state = State::Opening;
  _rewardReady = _ads.addRewardAdsListner([this] {
    // Only before the player has answered: a video that loads later must not offer
    // the same reward a second time.
    if (dialog::BeforeAnswer(_state) && buttonAds->ActiveSelf()) dialog::SetButtonState(*buttonAds, true);
  });
  if (dialog::VideosOffered(_ads)) dialog::AskForVideo(_ads);
  Root().SetActive(true);  // plays the fade-in
  _updateContent();
}

void GotDiag::_updateContent() {
  if (!curCmd) return;
  const QuestCmd& cmd = *curCmd;
  if (auto it = spritesDict.find(cmd.BlockType()); it != spritesDict.end()) {
    image->image->sprite.name = it->second;
  } else {
    Logger::LogErrorFormat("GotDiag._updateContent block type: {0} has no picture", cmd.BlockType());
  }
  image->SetNativeSize();

  const bool notice = cmd.GotType() == Type::MERGE && cmd.BlockType() == 10;  // the 2048 cleared the stones
  // A question block's reward has a title of its own, so the band is never empty.
  LangText(*titleLabel, cmd.GotType() == Type::MERGE ? LangID::got_merge : LangID::got_question);
  // No double for a notice, nor where no advert network exists.
  const bool alone = notice || !dialog::VideosOffered(_ads);
  buttonAds->SetActive(!alone);
  // Alone, the claim button stands in the middle.
  buttonClaim->Place({0.5f, 0.5f}, {alone ? 0 : kButtonX, kButtonY}, kButton);
  LangText(*descLabel, notice ? LangID::got_desc_new : LangID::got_desc);
  LangText(*textClaim, notice ? LangID::setting_continue : LangID::got_btn);

  std::string rewardText;
  const auto& types = cmd.RewardTypes();
  coinLabel->SetActive(false);
  for (std::size_t i = 0; i < types.size(); ++i) {
    const std::int32_t type = types[i];
    rewardText += RewardName(type);
    if (i + 1 < types.size()) rewardText += "\n+\n";
    if (const BlockKind* kind = FindBlockKind(type); kind && *kind->rewardPicture) {
      imageGot->image->sprite.name = kind->rewardPicture;
    } else {
      Logger::LogErrorFormat("GotDiag._updateContent reward type: {0} has no picture", type);
    }
    imageGot->SetNativeSize();
    const bool coins = cmd.GotType() == Type::QUESTION && type == Def::BLOCK_TYPE_COIN;
    coinLabel->SetActive(coins);
    if (coins) coinLabel->label->text = "x" + std::to_string(Def::BLOCK_QUESTION_COIN_VALUE);
  }
  placeRewardText(*rewardLabel, rewardText);
}

void GotDiag::_UpdateAllBtnState(bool interactable, bool excludeReward) {
  dialog::SetButtonState(*buttonAds, excludeReward ? dialog::RewardReady(_ads) : interactable);
  dialog::SetButtonState(*buttonClaim, interactable);
}

void GotDiag::OnUpdateBtnState() {
  if (!dialog::BeforeAnswer(_state)) return;
  _UpdateAllBtnState(true, true);
}

void GotDiag::OnAnimFadeInDone() {
  if (_state != State::Opening) return;  // answered during the fade-in
  _state = State::Waiting;
  _UpdateAllBtnState(true, true);
}

void GotDiag::OnAnimNextOutDone() { _updateContent(); }

void GotDiag::OnAnimNextDone() {
  // If Hide was called during the clip the state is Closing, and the buttons must stay off.
  if (_state != State::Next) return;
  _state = State::Waiting;
  _UpdateAllBtnState(true, true);
}

void GotDiag::OnAnimFadeOutDone() { _onDone(); }

void GotDiag::OnClickClaim() { click(CLAIM); }
void GotDiag::OnClickDouble() { click(DOUBLE); }

void GotDiag::click(const char* tag) {
  // One answer per reward: a second click (or a button some notice turned back on)
  // grants nothing.
  if (!dialog::BeforeAnswer(_state)) {
    Logger::LogErrorFormat("GotDiag.OnClick {0} ignored while {1}", tag, dialog::Name(_state));
    return;
  }
  SafeSndMgr::clickBtn();
  // Set before the handler runs, so a click or a loaded video arriving in the meantime finds the
  // reward already answered.
  _state = State::Answered;
  _UpdateAllBtnState(false, false);
  const bool doubled = std::string(tag) == DOUBLE;
  // The current command has left the queue already, so an empty queue means this is the last
  // answer. With two rewards queued, the first click passes last as false and the second passes
  // true, on which the HUD's handler calls Hide.
  bool more = !questCmds.empty();
  const std::shared_ptr<const QuestCmd> cmd = curCmd;  // the handler may move the dialog on
  if (cmd && cmd->callback()) cmd->callback()(tag, !more);
  if (doubled) more = !questCmds.empty();
  // A handler that called Hide has left the state at Closing, and the dialog must not start
  // another reward then. A handler still waiting for an advert leaves it at Answered, so the next
  // reward comes up without waiting for the advert.
  if (more && _state == State::Answered) _nextCmd(false);
}

void GotDiag::Hide() {
  // A repeated call must not trigger the fade-out again, as the end of each fade-out runs _onDone.
  if (_state == State::Closed || _state == State::Closing) return;
  _state = State::Closing;
  _UpdateAllBtnState(false, false);
  animator->SetTrigger("FadeOut");
}

// Reached at the end of the fade-out, and directly from Show when nothing is queued.
void GotDiag::_onDone() {
  curCmd.reset();
  if (!questCmds.empty()) {
    // A reward queued after the last answer would be lost, and whoever waits for its
    // answer would wait for ever: open again for it, and close only when it is answered.
    Logger::LogErrorFormat("GotDiag._onDone {0} reward(s) queued after the last answer; shown now", questCmds.size());
    _state = State::Closed;
    Root().SetActive(false);
    // OnDoneCallbacks is left untouched on this path, so the completions wait until the late
    // rewards are answered too.
    _nextCmd(true);
    return;
  }
  // Taken and cleared before any is called: a completion may show the dialog again.
  std::vector<Callback> callbacks = std::exchange(OnDoneCallbacks, {});
  // State, listener and root are all settled before the completions run, so one that calls Show
  // finds a closed dialog and can open it normally.
  _rewardReady.Reset();
  _state = State::Closed;
  Root().SetActive(false);
  for (const Callback& callback : callbacks)
    if (callback) callback();
}

void GotDiag::_ConfirmEmpty() const {
  Logger::AssertFormat(!Root().ActiveSelf() && questCmds.empty(),
                       "GotDiag._ConfirmGotDiagEmpty active: {0}, cmds len: {1}", Root().ActiveSelf(), questCmds.size());
}
