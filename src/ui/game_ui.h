#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "ui/hud_services.h"
#include "engine/event.h"
#include "engine/lifetime.h"
#include "engine/widget.h"
#include "play/igame_ui.h"
#include "play/session.h"
#include "save/ads_data.h"
#include "save/prop_type.h"

namespace eng {
class Animator;
struct Camera;
class Canvas;
class Screen;
class Widget;
class World;
}  // namespace eng

class CoinDiag;
class GameEnd;
class GotDiag;
class PrepareLayer;
class PropDiag;
class SettingLayer;
class GuideLayer;
struct GuideScene;
class RootSafeArea;
class SaveNotice;
class ScorePops;
class TextTween;

// The game screen's overlay: the counters, the prop buttons, the reward and end dialogs
// with their flows, and the one place where the game asks for adverts. It pauses and
// resumes the game through the session while its dialogs are open, and is inert while
// a flow or an advert runs.
//
// Widget paths (under the canvas root):
//   GameUI/top/score, GameUI/top/score_best, GameUI/top/coin/count   counters
//   GameUI/top/setting                                                the settings layer
//   GameUI/top/coin/add_coin                                          the coin dialog
//   GameUI/bottom/bomb, .../horizontal, .../vertical                 use a prop (cnt: stock)
//   GameUI/bottom/add_bomb, .../add_hori, .../add_vert               the prop dialog
//   GameUI/GotDiag/claim, GameUI/GotDiag/double                      reward dialog
//   GameUI/GameEnd/restart, .../revive_ads, .../revive_coin          end dialog
//   GameUI/PropDiag/ads, .../buy, .../continue                        prop dialog
//   GameUI/CoinDiag/ads, .../continue                                 coin dialog
//   GameUI/SettingLayer/restart, .../privacy, .../resume              settings layer
//   GameUI/PrepareLayer                                               goal layer (opened nowhere)
//   GameUI/pops/pop<i>, GameUI/pops/chain                             a merge's "+N", the chain counter
//   GameUI/AdsCurtain                                                 up while an advert runs
//   GameUI/save_notice                                                shown while saving fails
class GameUI final : public IGameUI {
 public:
  static constexpr const char* kName = "GameUI";
  static constexpr const char* kGameScreen = "Game";
  // The HUD's design resolution (the canvas's reference), set when a HUD is made.
  static inline glm::vec2 DesignSize{1080, 1920};
  // Coin trails end this far in front of the camera: over the blocks, under the label.
  static constexpr float kCoinDepth = 2;

  GameUI(eng::World& world, eng::Screen& screen, HudServices services);
  ~GameUI() override;
  GameUI(const GameUI&) = delete;
  GameUI& operator=(const GameUI&) = delete;

  // The running game; borrowed for the life of the screen.
  void Bind(ISession& session) { _session = &session; }
  ISession* Controller() const { return _session; }

  // IGameUI
  void _UpdateBtnState(bool interactable) override;
  void UpdateCoin(std::int32_t coin, bool animate) override;
  void UpdateScore(std::int64_t score, bool animate) override;
  void UpdateScoreBest(std::int64_t score, bool animate) override;
  void UpdateBombCnt(std::int32_t bombCnt) override;
  void UpdateHoriCnt(std::int32_t horiCnt) override;
  void UpdateVertCnt(std::int32_t vertCnt) override;
  void Enter() override;
  void ShowEnd(Callback reviveCallback) override;
  float EndClosingSeconds() const override;
  void AddGotDiag(GotDiagType gotType, std::int32_t blockType, CallbackBool callback,
                  std::vector<std::int32_t> types) override;
  void ShowGotDiag(Callback callback) override;
  void _ConfirmGotDiagEmpty() override;
  void ShowMergeScore(std::int64_t score, glm::vec3 at) override;
  void ShowChain(int pass, glm::vec3 at) override;
  glm::vec3 CoinPosition() const override;
  bool HasGuide() const override;
  IGuide* guideLayer() const override;

  // Gives the HUD the tutorial, on the game scene's demonstration arc, wall and camera.
  // Without it (a HUD on its own) no tutorial runs.
  void AttachGuide(const GuideScene& scene);
  GuideLayer* Guide() const { return _guide.get(); }

  // Entry, pause, restart.
  void OnEnterAnimDone();
  void PauseGame();
  void ResumeGame();
  void RestartGame();
  void OnCanFireStateChanged(bool interactable) { _UpdateBtnState(interactable); }

  // The two ways to adverts: callback once, after the advert (or at once when none is
  // shown). Interstitials follow the pacing counters; a video reports whether its
  // reward was earned.
  void ShowIntersAds(IntersAdsType type, CallbackBool callback);
  void ShowRewardAds(CallbackBool callback);

  // Props and coins.
  void TryUseProp(PropType type);
  void ShowPropDiag(PropType type);
  void ShowCoinDiag(Callback callback);

  // OnKey("Escape") and OnKey("P"), for callers without a key name.
  void OnBackKey();
  void OnPauseKey();
  // The player turned away (focus lost): the settings, unless a dialog or advert is up;
  // no click sound.
  void OnFocusLost();

  // Button handlers.
  void OnClickSetting();
  void OnClickAddCoin();
  void OnClickBomb();
  void OnClickHorizontal();
  void OnClickVertical();
  void OnClickAddBomb();
  void OnClickAddHori();
  void OnClickAddVert();

  // A dialog is open or an advert runs (the HUD's own or any other): the HUD's own
  // buttons and keys do nothing.
  bool IsBusy() const;
  // The screen's keys: Escape, Space, P and the phone's back key open the settings, as
  // the settings button does and under the same guard. Back (Escape, the phone's back)
  // first leaves the settings, a prop or a coin dialog by its safe answer (resume,
  // continue); the reward and end dialogs have none and stay. True when the key acted.
  bool OnKey(const std::string& key);
  bool AdvertRunning() const { return _advertsRunning > 0; }

  eng::Widget& Root() const { return *_root; }
  // The screen's part between the top bar (with the save notice under it while that shows)
  // and the prop bar, in pixels (origin bottom left): the game lays the wall out in it.
  eng::Rect PlayArea() const;
  GotDiag& gotDiag() const { return *_gotDiag; }
  GameEnd& gameEnd() const { return *_gameEnd; }
  PropDiag& propDiag() const { return *_propDiag; }
  CoinDiag& coinDiag() const { return *_coinDiag; }
  SettingLayer& settingLayer() const { return *_settingLayer; }
  PrepareLayer& prepareLayer() const { return *_prepareLayer; }
  const ScorePops& scorePops() const { return *_pops; }
  TextTween& labelCoin() const { return *_labelCoin; }
  TextTween& labelScore() const { return *_labelScore; }
  TextTween& labelScoreBest() const { return *_labelScoreBest; }

  // The buttons usable only while the player may fire: the three prop buttons.
  std::vector<eng::Widget*> buttons;

 private:
  void build();
  void buildTop();
  void buildBottom();
  void buildCurtain();
  eng::Widget& propButton(eng::Widget& bar, const char* name, const char* picture, float x);
  void onEndChoice(const std::string& tag, const Callback& reviveCallback);
  void onGotChoice(GotDiagType gotType, const std::string& tag, bool last, const CallbackBool& callback);
  void onPropChoice(PropType type, const std::string& tag);
  void onCoinChoice(const std::string& tag, const Callback& callback);
  void onSettingChoice(const std::string& tag);
  bool answerBack();
  void advertStarts();
  void advertEnds();
  // Subscribes a HUD button: click sound and handler, unless the HUD is busy.
  void onClick(eng::Widget& button, void (GameUI::*handler)(), bool sound);

  eng::World& _world;
  HudServices _services;
  eng::Canvas& _canvas;
  eng::Camera& _camera;
  ISession* _session = nullptr;

  eng::Widget* _root = nullptr;
  eng::LifeToken _rootLife;
  std::unique_ptr<RootSafeArea> _safeArea;
  eng::Widget* _coinWidget = nullptr;
  std::unique_ptr<TextTween> _labelCoin, _labelScore, _labelScoreBest;
  std::unique_ptr<SaveNotice> _saveNotice;
  std::unique_ptr<ScorePops> _pops;
  eng::Widget* labelBombCnt = nullptr;
  eng::Widget* labelHoriCnt = nullptr;
  eng::Widget* labelVertCnt = nullptr;
  eng::Animator* animator = nullptr;
  std::unique_ptr<GotDiag> _gotDiag;
  std::unique_ptr<GameEnd> _gameEnd;
  std::unique_ptr<PropDiag> _propDiag;
  std::unique_ptr<CoinDiag> _coinDiag;
  std::unique_ptr<SettingLayer> _settingLayer;
  std::unique_ptr<PrepareLayer> _prepareLayer;
  eng::Widget* _guideRoot = nullptr;  // above the bars, under the dialogs
  std::unique_ptr<GuideLayer> _guide;
  eng::Widget* _curtain = nullptr;

  int _advertsRunning = 0;
  bool _entered = false;
  bool _restarting = false;
  std::vector<eng::Subscription> _clicks;
  eng::Subscription _keys;
  eng::Lifetime _life;  // every advert completion is bound to it
};
