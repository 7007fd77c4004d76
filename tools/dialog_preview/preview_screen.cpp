#include "preview_screen.h"

#include <array>
#include <utility>

#include "game/services.h"
#include "engine/world.h"
#include "rules/def.h"
#include "ui/coin_diag.h"
#include "ui/game_end.h"
#include "ui/prop_diag.h"
#include "ui/setting_layer.h"
#include "ui/got_diag.h"
#include "ui/prepare_layer.h"

namespace {
constexpr float kOpenAfter = 0.7f;  // the HUD's entrance has ended by then
// What Known accepts. A new name also needs a branch in open() and a mention in kShows; "hud" has
// no branch on purpose, so nothing opens for it.
constexpr std::array kNames = {"hud", "reward", "reward2048", "question", "end", "prop",
                               "coin", "settings", "goal", "advert"};
}  // namespace

bool PreviewScreen::Known(const std::string& show) {
  for (const char* n : kNames)
    if (show == n) return true;
  return false;
}

PreviewScreen::PreviewScreen(eng::World& w, std::string show) : eng::Screen(w), _show(std::move(show)), _session(w.clock) {
  eng::Node& cam = Root().CreateChild("Main Camera");
  cam.localPosition = {0, 2.2537f, -4.1231f};
  cam.SetLocalEuler({7.4386f, 0, 0});
  camera.node = &cam;
  camera.fovY = 50;
  eng::Node& bg = Root().CreateChild("bg");
  bg.drawable = eng::Quad{{1, 1}, {1, 1, 1, 1}, "bg", Background::kScrollMaterial};
  _background = std::make_unique<Background>(bg, w.tweens);
  const game::Services services = game::ProcessServices();
  _hud = std::make_unique<GameUI>(w, *this, HudServices{services.ads, services.stores.adsCounters});
  _hud->Bind(_session);
  _hud->UpdateCoin(_session.coin, false);
  _hud->UpdateScore(_session.Score(), false);
  _hud->UpdateScoreBest(_session.ScoreBest(), false);
  _hud->UpdateBombCnt(_session.props[PropType::BOMB]);
  _hud->UpdateHoriCnt(_session.props[PropType::HORIZONTAL]);
  _hud->UpdateVertCnt(_session.props[PropType::VERTICAL]);
}

PreviewScreen::~PreviewScreen() {
  _hud.reset();  // before the session it borrows
  // The clock belongs to the world and outlives this screen; a dialog still open here could
  // otherwise leave it stopped at 0.
  world.clock.SetTimeScale(1);
}

void PreviewScreen::Start() {
  _background->Start();
  _hud->Enter();
  _hud->_UpdateBtnState(true);
  // Counted in unscaled time, so a time scale of 0 cannot hold it back. The callback captures
  // this, and the token ties it to the screen's lifetime.
  world.scheduler.After(kOpenAfter, [this] { open(); }, eng::TimeKind::Unscaled, _life.Token());
}

void PreviewScreen::open() {
  // Two rewards are added before the one Show call, where reward2048 adds a single one.
  if (_show == "reward") {
    _hud->AddGotDiag(GotDiagType::MERGE, 8, {}, {Def::BLOCK_TYPE_HORIZONTAL});
    _hud->AddGotDiag(GotDiagType::MERGE, 9, {}, {Def::BLOCK_TYPE_BRICK});
    _hud->ShowGotDiag({});
  } else if (_show == "reward2048") {
    _hud->AddGotDiag(GotDiagType::MERGE, 10, {}, {Def::BLOCK_TYPE_BLOCK});
    _hud->ShowGotDiag({});
  } else if (_show == "question") {
    _hud->AddGotDiag(GotDiagType::QUESTION, Def::BLOCK_TYPE_QUESTION, {},
                     {Def::BLOCK_TYPE_COIN, Def::BLOCK_TYPE_BOMB});
    _hud->ShowGotDiag({});
  } else if (_show == "end") {
    _hud->ShowEnd({});
  } else if (_show == "prop") {
    _hud->ShowPropDiag(PropType::HORIZONTAL);
  } else if (_show == "coin") {
    // Goes through the button's handler, so the preview takes the same path as a click.
    _hud->OnClickAddCoin();
  } else if (_show == "settings") {
    _hud->OnClickSetting();
  } else if (_show == "goal") {
    _hud->prepareLayer().Show({});
  } else if (_show == "advert") {
    _hud->ShowRewardAds({});
  }
}

void PreviewScreen::ReportState(nlohmann::ordered_json& out) const {
  out["pauseCnt"] = _session.pauseCnt;
  out["coin"] = _session.coin;
  out["props"] = {_session.props.at(PropType::BOMB), _session.props.at(PropType::HORIZONTAL),
                  _session.props.at(PropType::VERTICAL)};
  nlohmann::ordered_json open = nlohmann::ordered_json::array();
  if (_hud->gotDiag().IsOpen()) open.push_back("GotDiag");
  if (_hud->gameEnd().IsOpen()) open.push_back("GameEnd");
  if (_hud->propDiag().IsOpen()) open.push_back("PropDiag");
  if (_hud->coinDiag().IsOpen()) open.push_back("CoinDiag");
  if (_hud->settingLayer().IsOpen()) open.push_back("SettingLayer");
  if (_hud->prepareLayer().IsOpen()) open.push_back("PrepareLayer");
  if (_hud->AdvertRunning()) open.push_back("AdsCurtain");
  out["openDialogs"] = open;
}
