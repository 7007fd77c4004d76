#include "panel/test_ui.h"

#include <utility>

#include "debug/test.h"
#include "engine/widget.h"
#include "engine/world.h"
#include "ground/logger.h"
#include "save/ads_data_mgr.h"
#include "save/data_mgr.h"
#include "save/stores.h"
#include "ads/ads_helper.h"
#include "platform/channel.h"
#include "platform/platform_helper.h"
#include "sound/safe_snd_mgr.h"
#include "sound/sound_mgr.h"
#include "ui/dialog_kit.h"

namespace {

const char* name(TestID id) {
  switch (id) {
    case TestID::Replay: return "Replay";
    case TestID::Reset: return "Reset";
    case TestID::Level: return "Level";
    case TestID::Adjust: return "Adjust";
    case TestID::GameOver: return "GameOver";
    case TestID::ShortGuide: return "ShortGuide";
    case TestID::AddCoin: return "AddCoin";
    case TestID::AddBomb: return "AddBomb";
    case TestID::AddHori: return "AddHori";
    case TestID::AddVert: return "AddVert";
    case TestID::AdsOff: return "AdsOff";
    case TestID::Mute: return "Mute";
  }
  return "?";
}

std::unique_ptr<DTItem> rowFor(TIType type) {
  switch (type) {
    case TIType::Toggle: return std::make_unique<DTToggle>();
    case TIType::Dropdown: return std::make_unique<DTDropdown>();
    case TIType::Button: break;
  }
  return std::make_unique<DTButton>();
}

}  // namespace

TestUI::TestUI(eng::World& world, PanelScene scene) : _world(world), _scene(scene) {
  if (_scene.camera && _scene.walls)
    _cameraAdjust = std::make_unique<CameraAdjust>(*_scene.camera, *_scene.walls, _scene.game,
                                                   [this](TestID id) { OnCloseMessage(id); });
  buildButton();
}

TestUI::~TestUI() {
  _subs.clear();
  // The screen takes its game down with us; a pause held now goes with the game.
  if (_debugButton) _debugButton->Destroy();
}

void TestUI::buildButton() {
  if (!_scene.ui) return;
  // Small, at the left edge half way down: reachable by a finger, clear of the HUD's bars
  // (whatever the notch does to them) and of the wall, which keeps off the screen's sides.
  eng::Widget& b = dialog::Button(*_scene.ui, "debug", "btn_blue", {0, 0}, {84, 84});
  b.Place({0, 0.5f}, {54, 0}, {84, 84});
  eng::Widget& caption = b.CreateChild("text");
  caption.Stretch();
  caption.AddLabel("D").fontSize = 48;
  b.SetActive(false);
  _subs.push_back(b.button->OnClick.Subscribe([this] { OnClickDebug(); }));
  _debugButton = &b;
}

void TestUI::Start() {
  if (_started) return;
  _started = true;
  _panelVisible = false;
  if (!Test::isOn()) {
    // Not a debug build: nothing of the panel shows or listens.
    if (_debugButton) _debugButton->SetActive(false);
    _adjustVisible = false;
    return;
  }
  for (TestItem* item : Test::itemList()) {
    auto row = rowFor(item->type);
    row->InitWith(*item, [this](TestItem& clicked) { OnClickItem(clicked); });
    dtItemDict[item->ID] = row.get();
    _rows.push_back(std::move(row));
    if (item->ID == TestID::Adjust && item->isOn()) showAdjust(true);
  }
  _versionText = Logger::Format("{0} {1}", Channel::appInfo().displayName, external::PlatformHelper::VerStr());
  refreshCounters();
  if (_debugButton) _debugButton->SetActive(true);
  _subs.push_back(_world.OnKey.Subscribe([this](const std::string& key) {
    if (key == kToggleKey) OnClickDebug();
  }));
  _subs.push_back(_world.OnUpdate.Subscribe([this](float, float) {
    if (_cameraAdjust && _adjustVisible) _cameraAdjust->Update();
  }));
}

void TestUI::refreshCounters() {
  if (!_scene.stores.adsCounters) return;
  const AdsDataMgr& ads = _scene.stores.adsCounters();
  _countersText = Logger::Format("R: {0}\nM: {1}\nQ: {2}", ads.GetIntersTimes(IntersAdsType::RESTART),
                                 ads.GetIntersTimes(IntersAdsType::MERGE), ads.GetIntersTimes(IntersAdsType::QUESTION));
}

void TestUI::OnClickDebug() {
  if (!_started || !Test::isOn()) return;
  SafeSndMgr::clickBtn();
  if (_panelVisible) CloseDebugPannel();
  else ShowDebugPannel();
}

// The sound can be muted elsewhere too (the desktop's M key, a saved choice), so the
// switch shows what the sound manager does, not what it was last set to here.
void TestUI::syncMuteRow() {
  const SoundMgr* sound = SoundMgr::instance();
  if (!sound || sound->isMuteOn() == Test::testRunning(TestID::Mute)) return;
  if (sound->isMuteOn()) Test::testOn(TestID::Mute);
  else Test::testOff(TestID::Mute);
  UpdateItemState(TestID::Mute);
}

void TestUI::ShowDebugPannel() {
  if (_panelVisible) return;
  refreshCounters();
  syncMuteRow();
  // A finger held while the panel opens is taken away, never released into a shot.
  _world.touch.CancelAll();
  // One pause, taken from the game there is now and given back to the same one.
  if (_scene.game && !_pausedGame) {
    _scene.game->PauseGame();
    _pausedGame = _scene.game;
  }
  _panelVisible = true;
}

void TestUI::CloseDebugPannel() {
  if (!_panelVisible) return;
  _panelVisible = false;
  if (IPanelGame* game = std::exchange(_pausedGame, nullptr)) game->ResumeGame();
}

DTItem* TestUI::Row(TestID id) const {
  const auto found = dtItemDict.find(id);
  return found == dtItemDict.end() ? nullptr : found->second;
}

void TestUI::UpdateItemState(TestID id) {
  if (DTItem* row = Row(id)) row->UpdateState();
}

void TestUI::showAdjust(bool show) {
  if (show && !_cameraAdjust) {
    Logger::LogError("TestUI.OnClickItem Adjust: this screen has no camera to adjust");
    Test::testOff(TestID::Adjust);
    UpdateItemState(TestID::Adjust);
    return;
  }
  _adjustVisible = show;
  if (show) _cameraAdjust->Start();  // once: the stored values are applied only then
}

void TestUI::reload(std::function<void()> storeWork) {
  CloseDebugPannel();
  _world.screens.Load(kGameScene)->beforeBuild = std::move(storeWork);
}

void TestUI::OnClickItem(TestItem& item) {
  switch (item.ID) {
    case TestID::Replay:
      reload([record = _scene.stores.record] {
        if (record) record().ClearGame(true);
      });
      break;
    case TestID::Reset:
      // Inside the load: the old game no longer runs, and the new one reads fresh stores.
      reload([reset = _scene.stores.reset] {
        if (reset) reset();
      });
      break;
    case TestID::Adjust:
      showAdjust(item.isOn());
      break;
    case TestID::AddCoin:
      if (_scene.game) _scene.game->AddCoin(kAddCoin);
      break;
    case TestID::AddBomb:
      if (_scene.game) _scene.game->AddProps(PropType::BOMB, kAddProps);
      break;
    case TestID::AddHori:
      if (_scene.game) _scene.game->AddProps(PropType::HORIZONTAL, kAddProps);
      break;
    case TestID::AddVert:
      if (_scene.game) _scene.game->AddProps(PropType::VERTICAL, kAddProps);
      break;
    case TestID::AdsOff:
      if (!item.isOn() && _scene.ads) {
        _scene.ads->config();
        _scene.ads->initInterstitial();
        _scene.ads->initReward();
      }
      break;
    case TestID::Mute:
      SafeSndMgr::muteOn(item.isOn());
      break;
    case TestID::Level:
    case TestID::GameOver:
    case TestID::ShortGuide:
      break;  // read by the next game
  }
  if (!_scene.game && (item.ID == TestID::AddCoin || item.ID == TestID::AddBomb || item.ID == TestID::AddHori ||
                       item.ID == TestID::AddVert))
    Logger::LogFormat("TestUI.OnClickItem {0}: no game on this screen", name(item.ID));
  if (item.isOn() && item.close) CloseDebugPannel();
}

void TestUI::OnCloseMessage(TestID id) {
  Logger::Log(std::string("OnCloseMessage:") + name(id));
  Test::testOff(id);
  if (id == TestID::Adjust) _adjustVisible = false;
  UpdateItemState(id);
}
