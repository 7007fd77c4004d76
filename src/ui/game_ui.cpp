#include "ui/game_ui.h"

#include <string>

#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/ease.h"
#include "engine/screen.h"
#include "engine/widget.h"
#include "engine/world.h"
#include "ground/logger.h"
#include "rules/def.h"
#include "ads/ads_helper.h"
#include "sound/safe_snd_mgr.h"
#include "ui/coin_diag.h"
#include "ui/dialog_kit.h"
#include "ui/game_end.h"
#include "ui/got_diag.h"
#include "ui/guide_layer.h"
#include "ui/lang_text.h"
#include "ui/prepare_layer.h"
#include "ui/prop_diag.h"
#include "ui/root_safe_area.h"
#include "ui/save_notice.h"
#include "ui/score_pops.h"
#include "ui/setting_layer.h"
#include "ui/text_tween.h"

namespace {
constexpr float kCountTime = 0.3f;  // the counters count over this
constexpr float kEnterTime = 0.5f;
// The bar heights are also the distances the bars travel in the entrance, so each starts fully
// outside its resting place.
constexpr float kTopHeight = 200;
constexpr float kBottomHeight = 260;

// The entrance: the top bar drops in, the prop bar rises, both fading in.
eng::AnimClip enterClip() {
  eng::AnimClip clip;
  clip.duration = kEnterTime;
  clip.apply = [](eng::Widget& hud, float t) {
    // OutCubic starts fast and settles: at t = 0.5, k is 0.875, which leaves the top bar 25 units
    // above its place and the bottom bar 32.5 below. At t = 0 both are fully shifted and
    // transparent, the pose that build applies by hand.
    const float k = eng::Evaluate(eng::Ease::OutCubic, t);
    if (eng::Widget* top = hud.Find("top")) {
      top->shift.y = kTopHeight * (1 - k);
      top->alpha = k;
    }
    if (eng::Widget* bottom = hud.Find("bottom")) {
      bottom->shift.y = -kBottomHeight * (1 - k);
      bottom->alpha = k;
    }
  };
  clip.events.push_back({kEnterTime, "OnEnterAnimDone"});
  return clip;
}
}  // namespace

GameUI::GameUI(eng::World& world, eng::Screen& screen, HudServices services)
    : _world(world), _services(std::move(services)), _canvas(screen.UI()), _camera(screen.camera) {
  DesignSize = _canvas.ReferenceResolution();
  build();
  _keys = world.OnKey.Subscribe([this](const std::string& key) { OnKey(key); });
}

GameUI::~GameUI() {
  // The dialogs first (they own their widgets), then the rest of the HUD's widgets,
  // whose animation handlers call in here.
  _saveNotice.reset();
  _pops.reset();
  _prepareLayer.reset();
  _settingLayer.reset();
  _coinDiag.reset();
  _propDiag.reset();
  _guide.reset();
  _gameEnd.reset();
  _gotDiag.reset();
  if (!_rootLife.expired()) _root->Destroy();
}

void GameUI::build() {
  _root = &_canvas.Root().CreateChild(kName);
  _root->Stretch();
  _rootLife = _root->Token();
  _safeArea = std::make_unique<RootSafeArea>(_world, *_root);
  buildTop();
  buildBottom();
  // Over the wall, under the lesson and every dialog.
  _pops = std::make_unique<ScorePops>(_world, *_root, _canvas, _camera);
  _guideRoot = &_root->CreateChild(GuideLayer::kName);
  _guideRoot->SetActive(false);
  _gotDiag = std::make_unique<GotDiag>(_world, _services.ads, *_root, DesignSize.x);
  _gameEnd = std::make_unique<GameEnd>(_world, _services.ads, *_root, DesignSize.x,
                                       [this] { return _session ? _session->Coin() : 0; });
  _propDiag = std::make_unique<PropDiag>(_world, _services.ads, *_root, DesignSize.x);
  _coinDiag = std::make_unique<CoinDiag>(_world, _services.ads, *_root, DesignSize.x,
                                         [this] { return _session ? _session->Coin() : 0; });
  _settingLayer = std::make_unique<SettingLayer>(_world, _services.ads, *_root, DesignSize.x);
  _prepareLayer = std::make_unique<PrepareLayer>(_world, *_root, DesignSize.x);
  buildCurtain();
  // Over everything, dialogs and the advert curtain too; it never takes a touch.
  _saveNotice = std::make_unique<SaveNotice>(_world, *_root, kTopHeight);

  // No entry clip: the entrance plays when the controller asks for it, once.
  animator = &_root->AddAnimator(_world.tweens);
  animator->AddClip("FadeIn", enterClip());
  animator->On("OnEnterAnimDone", [this] { OnEnterAnimDone(); });
  // Before the entrance the bars wait out of sight.
  enterClip().apply(*_root, 0);
}

eng::Rect GameUI::PlayArea() const {
  eng::Rect area = _canvas.ScreenRect(*_root);
  const float ppu = _canvas.PixelsPerUnit();
  area.min.y += kBottomHeight * ppu;
  area.max.y -= (kTopHeight + _saveNotice->Height()) * ppu;
  return area;
}

void GameUI::buildTop() {
  eng::Widget& top = _root->CreateChild("top");
  top.SetAnchors({0, 1}, {1, 1});
  top.SetOffsets({0, -kTopHeight}, {0, 0});

  eng::Widget& setting = dialog::Button(top, "setting", "btn_blue", {0, 0}, {120, 120});
  setting.Place({0, 0.5f}, {90, 0}, {120, 120});
  dialog::Picture(setting, "icon", "gear", {0, 0}, {88, 88});
  onClick(setting, &GameUI::OnClickSetting, true);

  // As wide as the gap between the settings button and the coins: a long score is drawn
  // smaller instead of over them.
  eng::Widget& score = dialog::Text(top, "score", {0, 28}, {320, 120}, 100);
  score.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  score.label->shrinkToFit = true;
  _labelScore = std::make_unique<TextTween>(_world, score);
  eng::Widget& bestCaption = dialog::Text(top, "best_caption", {-165, -58}, {310, 60}, 40, dialog::kGold);
  bestCaption.label->align = eng::TextAlign::Right;
  LangText(bestCaption, LangID::end_score_best);
  eng::Widget& best = dialog::Text(top, "score_best", {165, -58}, {310, 60}, 44);
  best.label->align = eng::TextAlign::Left;
  best.label->shrinkToFit = true;
  _labelScoreBest = std::make_unique<TextTween>(_world, best);

  // Coins in a pill at the top right.
  eng::Widget& coin = top.CreateChild("coin");
  coin.Place({1, 0.5f}, {-200, 10}, {340, 100});
  coin.AddImage({"panel", {340, 100}}).color = {0, 0, 0.05f, 0.45f};
  dialog::Picture(coin, "icon", "coin", {-125, 0}, {104, 104});
  _coinWidget = &dialog::Text(coin, "count", {20, 0}, {190, 90}, 58, dialog::kGold);
  _labelCoin = std::make_unique<TextTween>(_world, *_coinWidget);
  eng::Widget& addCoin = dialog::Button(coin, "add_coin", "btn_green", {130, 0}, {76, 76});
  dialog::Picture(addCoin, "icon", "plus", {0, 0}, {52, 52});
  onClick(addCoin, &GameUI::OnClickAddCoin, true);

  _labelScore->Value(0);
  _labelScoreBest->Value(0);
  _labelCoin->Value(0);
}

eng::Widget& GameUI::propButton(eng::Widget& bar, const char* name, const char* picture, float x) {
  eng::Widget& b = dialog::Button(bar, name, "btn_purple", {x, 0}, {200, 200});
  dialog::Picture(b, "icon", picture, {0, 6}, {150, 150});
  eng::Widget& cnt = dialog::Picture(b, "cnt", "round", {78, 78}, {78, 78});
  cnt.image->color = {0.92f, 0.27f, 0.27f, 1};
  cnt.AddLabel("0").fontSize = 42;
  cnt.label->outline = true;
  cnt.label->alsoShows = dialog::kDigits;
  return b;
}

void GameUI::buildBottom() {
  eng::Widget& bottom = _root->CreateChild("bottom");
  bottom.SetAnchors({0, 0}, {1, 0});
  bottom.SetOffsets({0, 0}, {0, kBottomHeight});
  // One row per prop: widget names, picture, the handlers for using and for adding, and the member
  // that receives the count badge. A new prop needs a row here and those members.
  struct Prop {
    const char* name;
    const char* picture;
    const char* add;
    void (GameUI::*use)();
    void (GameUI::*addProp)();
    eng::Widget** cnt;
  };
  const Prop props[] = {
      {"bomb", "bomb", "add_bomb", &GameUI::OnClickBomb, &GameUI::OnClickAddBomb, &labelBombCnt},
      {"horizontal", "horizontal", "add_hori", &GameUI::OnClickHorizontal, &GameUI::OnClickAddHori, &labelHoriCnt},
      {"vertical", "vertical", "add_vert", &GameUI::OnClickVertical, &GameUI::OnClickAddVert, &labelVertCnt},
  };
  // The three columns stand at x = -270, 0 and 270.
  float x = -270;
  for (const Prop& p : props) {
    eng::Widget& b = propButton(bottom, p.name, p.picture, x);
    onClick(b, p.use, true);
    *p.cnt = b.Find("cnt");
    // Only the buttons that use a prop go into this list. The add buttons stay out, so they keep
    // working while firing is off.
    buttons.push_back(&b);
    // The offset mirrors the count badge: the badge sits at (+78, +78) from the prop's centre, the
    // plus at (+78, -78). It is a child of the bar, not of the prop button, so it has its own
    // clicks.
    eng::Widget& add = dialog::Button(bottom, p.add, "btn_green", {x + 78, -78}, {70, 70});
    dialog::Picture(add, "icon", "plus", {0, 0}, {48, 48});
    onClick(add, p.addProp, true);
    x += 270;
  }
  // Nothing may be used before the controller says the player may fire.
  _UpdateBtnState(false);
}

void GameUI::buildCurtain() {
  // While an advert runs, nothing under it answers a touch.
  _curtain = &dialog::Dialog(*_root, "AdsCurtain");
  LangText(dialog::Text(*_curtain, "text", {0, 0}, {900, 100}, 56), LangID::waiting);
}

void GameUI::onClick(eng::Widget& button, void (GameUI::*handler)(), bool sound) {
  // The gate is checked at the time of the press, before the sound, so a blocked press is silent
  // and is not repeated later. The subscriptions are kept in _clicks.
  _clicks.push_back(button.button->OnClick.Subscribe([this, handler, sound] {
    if (IsBusy()) {
      Logger::Log("GameUI: a dialog or an advert is up; the button waits");
      return;
    }
    if (sound) SafeSndMgr::clickBtn();
    (this->*handler)();
  }));
}

bool GameUI::IsBusy() const {
  return _advertsRunning > 0 || _services.ads.isShowing() || _gotDiag->IsOpen() || _gameEnd->IsOpen() ||
         _propDiag->IsOpen() || _coinDiag->IsOpen() || _settingLayer->IsOpen() || _prepareLayer->IsOpen();
}

bool GameUI::OnKey(const std::string& key) {
  const bool back = key == "Escape" || key == "AC Back";
  if (!back && key != "Space" && key != "P") return false;
  // The advert stand-in closes on Escape itself; the HUD must not act on the same key.
  if (!AdvertRunning() && back && answerBack()) return true;
  if (IsBusy()) {
    Logger::LogFormat("GameUI.OnKey {0}: a dialog or an advert is up; the key waits", key);
    return false;
  }
  SafeSndMgr::clickBtn();
  OnClickSetting();
  return true;
}

void GameUI::_UpdateBtnState(bool interactable) {
  // A prop would break the tutorial's fixed fire sequence.
  const bool on = interactable && !HasGuide();
  for (eng::Widget* b : buttons)
    if (b) dialog::SetButtonState(*b, on);
}

bool GameUI::HasGuide() const { return _guide && _guide->hasGuide(); }

// Null until AttachGuide has run. The HUD keeps ownership, so the pointer must not outlive it.
IGuide* GameUI::guideLayer() const { return _guide.get(); }

void GameUI::AttachGuide(const GuideScene& scene) {
  if (_guide) {
    Logger::LogError("GameUI.AttachGuide called twice; the first guide stays");
    return;
  }
  // The guide's root was created inactive in build, before the dialogs, so attaching late does not
  // change its place among the children.
  _guide = std::make_unique<GuideLayer>(_world, *_guideRoot, DesignSize.x, _canvas, scene);
}

void GameUI::UpdateCoin(std::int32_t coin, bool animate) {
  if (!animate) {
    _labelCoin->Value(coin);
    return;
  }
  // Coins counted in are heard: a trail arriving, a reward, a video's coins.
  if (coin > _labelCoin->ToValue()) SafeSndMgr::coin();
  _labelCoin->ToValue(coin, kCountTime);
}

void GameUI::UpdateScore(std::int64_t score, bool animate) {
  if (animate)
    _labelScore->ToValue(score, kCountTime);
  else
    _labelScore->Value(score);
}

void GameUI::UpdateScoreBest(std::int64_t score, bool animate) {
  if (animate)
    _labelScoreBest->ToValue(score, kCountTime);
  else
    _labelScoreBest->Value(score);
}

void GameUI::UpdateBombCnt(std::int32_t bombCnt) { labelBombCnt->label->text = std::to_string(bombCnt); }
void GameUI::UpdateHoriCnt(std::int32_t horiCnt) { labelHoriCnt->label->text = std::to_string(horiCnt); }
void GameUI::UpdateVertCnt(std::int32_t vertCnt) { labelVertCnt->label->text = std::to_string(vertCnt); }

void GameUI::ShowMergeScore(std::int64_t score, glm::vec3 at) { _pops->ShowMergeScore(score, at); }

void GameUI::ShowChain(int pass, glm::vec3 at) { _pops->ShowChain(pass, at); }

glm::vec3 GameUI::CoinPosition() const {
  const eng::Rect r = _canvas.ScreenRect(*_coinWidget);
  const glm::vec2 screen = _canvas.ScreenSize();
  // An empty rect has no useful centre. Screen coordinates grow to the right and upwards, so on a
  // 1080 x 1920 screen the fallback is the point (1080, 1920).
  const glm::vec2 at = r.Size() == glm::vec2(0) ? screen : r.Center();  // hidden: the top right
  return _camera.ScreenToWorld({at.x, at.y, kCoinDepth}, screen);
}

void GameUI::Enter() {
  animator->SetTrigger("FadeIn");
  // A guide attached after this call is not shown by it, so AttachGuide has to come before Enter.
  if (HasGuide()) _guide->Show();
}

void GameUI::OnEnterAnimDone() {
  // Play starts once; replaying the entrance must not start it again mid-shot.
  if (_entered) return;
  // Set before the session is told, so an entrance replayed from inside that call is ignored too.
  _entered = true;
  if (_session) _session->OnUIEnterDone();
}

void GameUI::PauseGame() {
  // A finger held on the wall while a dialog opens must not fire when it is lifted
  // under the dialog: it is taken away without a release.
  _world.touch.CancelAll();
  // The touches are cancelled even without a session, and before it hears of the pause.
  if (_session) _session->PauseGame();
}

void GameUI::ResumeGame() {
  // Cancelled touches are not given back here; the player has to touch again.
  if (_session) _session->ResumeGame();
}
