#include "game/game_screen.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/world.h"
#include "game/debug_panel.h"
#include "game/session_panel_game.h"
#include "game/stage.h"
#include "play/aiming_target.h"
#include "play/game_controller.h"
#include "play/game_layout.h"
#include "play/input_mgr.h"
#include "play/line_aiming.h"
#include "play/line_drawer.h"
#include "save/data_mgr.h"
#include "scene/background.h"
#include "scene/camera_fit.h"
#include "scene/trail_mgr.h"
#include "ui/coin_diag.h"
#include "ui/debug_switch.h"
#include "ui/game_end.h"
#include "ui/game_ui.h"
#include "ui/got_diag.h"
#include "ui/guide_layer.h"
#include "ui/prop_diag.h"
#include "ui/setting_layer.h"
#include "ui/text_tween.h"
#include "wall/wall.h"

namespace {

const char* name(GameState s) {
  switch (s) {
    case GameState::PREPARE: return "PREPARE";
    case GameState::NOR: return "NOR";
    case GameState::END: return "END";
  }
  return "?";
}

const char* name(FireState s) {
  switch (s) {
    case FireState::PREPARE: return "PREPARE";
    case FireState::READY: return "READY";
    case FireState::FIRE: return "FIRE";
  }
  return "?";
}

}  // namespace

GameScreen::GameScreen(eng::World& w, game::Services services)
    : eng::Screen(w), _services(std::move(services)), _lesson(_services.stores.record) {
  buildScene();
  _input = InputMgr::Create(world.touch);
  _hud = std::make_unique<GameUI>(world, *this, HudServices{_services.ads, _services.stores.adsCounters});
  // Before the HUD's tutorial, which points at the wall as this lays it out.
  _frameSub = world.OnUpdate.Subscribe([this](float, float) { frameWall(); });
  frameWall();
  // The tutorial's arc is its own line, so the aiming arc is never disturbed by it.
  eng::Node& demo = Root().CreateChild("guide arc");
  _lineAiming = std::make_unique<LineAiming>(world, demo, *_firePoints[0], *_aimingTarget);
  _hud->AttachGuide(GuideScene{*_lineAiming, *_walls, camera, _lesson});
  const Level* level = DebugLevel();
  GameSceneParts parts{*_walls, *_trails, *_aimingTarget, *_line, Root(), _firePoints, UI(), camera, level};
  _controller = std::make_unique<GameController>(world, parts, *_hud, *_input, _services.stores.record);
  _hud->Bind(*_controller);
  // Built last, so its button lies over the HUD; a build without debug features has
  // none of it.
  _panelGame = std::make_unique<SessionPanelGame>(*_controller);
  _testUI = MakeDebugPanel(world, PanelScene{&UI().Root(), _camera, _walls, _panelGame.get(), _services.stores,
                                              &_services.ads});
  if (!_testUI) _panelGame.reset();
  // Away in another program: the settings come up over a game in play, as a pause would.
  _focusSub = world.OnFocusLost.Subscribe([this] {
    if (!(_testUI && _testUI->PanelVisible())) _hud->OnFocusLost();
  });
}

TestUI* GameScreen::DebugPanel() const { return AsTestUI(_testUI.get()); }

GameScreen::~GameScreen() {
  _testUI.reset();
  // The HUD goes first: its dialogs and flows ask the controller while they close.
  _hud.reset();
  _controller.reset();
  world.clock.SetTimeScale(1);  // the clock outlives the screen
}

void GameScreen::buildScene() {
  _framePoints = game_layout::FramePoints();
  Stage stage = BuildStage(*this, "Walls");
  _camera = &stage.camera;
  _walls = &stage.walls;
  _background = std::move(stage.background);

  eng::Node& target = _walls->CreateChild("Aiming Target");
  target.localPosition = game_layout::kAimTargetStart;
  _aimingTarget = std::make_unique<AimingTarget>(world, target);

  eng::Node& arc = Root().CreateChild("arc");
  _line = std::make_unique<LineDrawer>(arc);
  _line->Start();

  for (std::size_t i = 0; i < _firePoints.size(); ++i) {
    eng::Node& p = Root().CreateChild("FirePoint" + std::to_string(i + 1));
    p.localPosition = game_layout::kFirePoints[i];
    _firePoints[i] = &p;
  }

  _trailPrefab = TrailMgr::CoinTrailPrefab();
  _trails = std::make_unique<TrailMgr>(Root(), *_trailPrefab, world);
}

void GameScreen::frameWall() {
  // The HUD keeps to the safe area and its bars change with the screen's aspect: each
  // frame the camera's lens lays the wall, the red line and the queued blocks out in what
  // the bars leave, clear of them and of the screen's sides.
  const float margin = kFrameMargin * UI().PixelsPerUnit();
  const CameraLens lens = FitLens(camera, _framePoints, world.ScreenSize(), _hud->PlayArea(), margin);
  camera.fovY = lens.fovY;
  camera.lensShiftY = lens.lensShiftY;
}

void GameScreen::Start() {
  _background->Start();
  _controller->Start();
  if (_testUI) _testUI->Start();
}

void GameScreen::ReportState(nlohmann::ordered_json& out) const {
  const GameController& c = *_controller;
  out["screen"] = kName;
  out["gameState"] = name(c.gameState());
  out["fireState"] = name(c.fireState());
  out["pauseCnt"] = c.PauseCnt();
  out["timeScale"] = world.clock.TimeScale();
  std::vector<std::string> dialogs;
  if (_hud->gotDiag().IsOpen()) dialogs.emplace_back("GotDiag");
  if (_hud->gameEnd().IsOpen()) dialogs.emplace_back("GameEnd");
  if (_hud->propDiag().IsOpen()) dialogs.emplace_back("PropDiag");
  if (_hud->coinDiag().IsOpen()) dialogs.emplace_back("CoinDiag");
  if (_hud->settingLayer().IsOpen()) dialogs.emplace_back("SettingLayer");
  out["openDialogs"] = dialogs;
  out["coin"] = c.Coin();
  out["score"] = c.Score();
  // What the HUD's score label shows this frame: below the record while a replay counts in.
  out["scoreShown"] = _hud->labelScore().Value();
  out["scoreBest"] = c.ScoreBest();
  out["props"] = {{"BOMB", c.propCnt(PropType::BOMB)},
                  {"HORIZONTAL", c.propCnt(PropType::HORIZONTAL)},
                  {"VERTICAL", c.propCnt(PropType::VERTICAL)}};
  out["fireQueue"] = c.FireQueue();
  std::vector<int> grid;
  if (c.wall().Started()) grid.assign(c.wall().Grid().gridType.begin(), c.wall().Grid().gridType.end());
  out["grid"] = grid;
  // Every reward earned and not claimed yet, in the order the dialog offers them.
  nlohmann::ordered_json owed = nlohmann::ordered_json::array();
  for (const OwedReward& r : _services.stores.record().Owed()) owed.push_back({{"got", r.got ? 1 : 0}, {"block", r.block}, {"type", r.type}});
  out["owedRewards"] = owed;
  // Beyond the basics: whether an aim or a replay is under way.
  out["targeting"] = c.IsTargeting();
  out["touchDown"] = c.IsTouchDown();
  out["replaying"] = c.wall().Replaying();
  // The cell a release would fire at, so a scripted finger can stop on it whatever the
  // frame rate (the aim trails the finger by frames).
  out["aimCell"] = c.IsTargeting() ? c.wall().AimedIndex(c.CurrentBlock().Type(), _aimingTarget->AimingPoint())
                                   : Wall::targeting_none;
  // The cell the wall highlights: always the one a release fires at.
  out["shownCell"] = c.IsTargeting() ? c.wall().ShownIndex() : Wall::targeting_none;
  reportLayout(out);
  if (_testUI)
    out["debugPanel"] = {{"open", _testUI->PanelVisible()},
                         {"adjust", _testUI->AdjustVisible()},
                         {"holdsPause", _testUI->HoldsPause()}};
  if (const GuideLayer* g = _hud->Guide()) {
    out["guide"] = {{"running", g->hasGuide()}, {"step", g->StepIndex()}, {"shown", g->Root().ActiveSelf()},
                    {"canTouch", g->CanTouch()}, {"target", g->target2()}, {"text", g->Text().label ? g->Text().label->text : ""},
                    {"playerAiming", g->PlayerAiming()}};
    // The hand's drag in drawable pixels from the top left, as widget boxes are given.
    if (const auto hand = g->Hand()) {
      const float height = world.ScreenSize().y;
      const auto point = [height](glm::vec2 p) { return nlohmann::ordered_json{{"x", p.x}, {"y", height - p.y}}; };
      out["guide"]["hand"] = {{"from", point(hand->from)}, {"to", point(hand->to)}};
    }
  }
}

void GameScreen::reportLayout(nlohmann::ordered_json& out) const {
  // In drawable pixels, origin top left, as the page's widget boxes: where the picture
  // of the wall and the queued blocks lies, the red line's row, and the area the bars
  // leave for them.
  const glm::vec2 screen = world.ScreenSize();
  const auto box = [&screen](const eng::Rect& r) {
    return nlohmann::ordered_json{{"x", r.min.x}, {"y", screen.y - r.max.y}, {"width", r.Size().x}, {"height", r.Size().y}};
  };
  const glm::vec3 line = camera.WorldToScreen(_walls->TransformPoint(game_layout::kRedLine), screen);
  out["layout"] = {{"wall", box(CoveredRect(camera, _framePoints, screen))},
                   {"redLine", screen.y - line.y},
                   {"playArea", box(_hud->PlayArea())}};
}
