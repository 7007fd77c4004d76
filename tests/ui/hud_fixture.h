#pragma once
// The HUD on a headless world: a screen of its own, a fake running game, a scripted
// advertising provider and stores in a private folder. Clicks go through the canvas
// as a finger would, so a covered or disabled button is not pressed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "debug/test.h"
#include "engine/screen.h"
#include "engine/widget.h"
#include "engine/world.h"
#include "ground/logger.h"
#include "save/ads_data_mgr.h"
#include "save/data_mgr.h"
#include "save/private_data_dir.h"
#include "ads/ads_helper.h"
#include "ads/ads_ios.h"
#include "lang/lang_utils.h"
#include "platform/platform_helper.h"
#include "ads/scripted_ads.h"
#include "engine/waiting_for.h"
#include "ui/fake_session.h"
#include "ui/game_ui.h"
#include "game/services.h"
#include "process_reset.h"

namespace fs = std::filesystem;

// The HUD on the process's advertising facade and counters, which the fixtures reset.
inline HudServices ProcessHudServices() {
  const game::Services services = game::ProcessServices();
  return {services.ads, services.stores.adsCounters};
}

// Fresh stores, adverts, switches and texts (English) for every test; error lines kept.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrivateDataDir("mergewall-ui");
    fresh();
    fs::remove_all(DataMgr::pdDir());
    LangUtils::SetLanguageSource([] { return SystemLanguage::English; });
    auto owned = std::make_unique<ScriptedAds>();
    ads = owned.get();
    AdsHelper::instance().UseAds(std::move(owned));
    Logger::SetSink([this](Logger::Level level, std::string_view text) {
      if (level == Logger::Level::Error) errors.emplace_back(text);
    });
    Logger::isOn(true);
  }
  void TearDown() override {
    Logger::isOn(false);
    Logger::SetSink({});
    fresh();
  }
  static void fresh() { ResetProcessSingletons(); }

  eng::World world;
  ScriptedAds* ads = nullptr;
  std::vector<std::string> errors;
};

// The whole HUD bound to a fake game.
class HudTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    screen = std::make_unique<eng::Screen>(world);
    world.screens.Register(GameUI::kGameScreen, [this](eng::World& w) {
      ++reloads;
      return std::make_unique<eng::Screen>(w);
    });
    hud = std::make_unique<GameUI>(world, *screen, ProcessHudServices());
    hud->Bind(session);
  }
  void TearDown() override {
    hud.reset();
    screen.reset();
    world.screens.Clear();
    UiTest::TearDown();
  }

  eng::Widget* find(std::string_view path) { return screen->UI().Root().Find(path); }
  // Whether a finger on the widget's centre would press it: shown, on top, enabled.
  bool clickable(std::string_view path) {
    eng::Widget* w = find(path);
    if (!w || !w->ActiveInHierarchy() || !w->button || !w->button->interactable) return false;
    const glm::vec2 at = screen->UI().ScreenRect(*w).Center();
    eng::Widget* hit = screen->UI().HitTest(at);
    return hit && (hit == w || w->IsAncestorOf(*hit));
  }
  // A finger down and up on the widget's centre; false when nothing was there to press.
  bool click(std::string_view path) {
    eng::Widget* w = find(path);
    if (!w || !w->ActiveInHierarchy()) return false;
    const glm::vec2 at = screen->UI().ScreenRect(*w).Center();
    screen->UI().PointerDown(at);
    screen->UI().PointerUp(at);
    return true;
  }
  void run(float seconds) { world.Run(seconds, 0.02f); }
  // The entrance played: the bars are in place and play has begun.
  void enter() {
    hud->Enter();
    run(0.6f);
  }
  // The facade on a real advert client over `network` (borrowed by the test through the
  // pointer it kept), its units loading, then the entrance.
  void enterWithAdNetwork(std::unique_ptr<IAdNetwork> network) {
    Utils::UseScheduler(&world.scheduler);
    AdsHelper& facade = AdsHelper::instance();
    facade.UseAds(std::make_unique<AdsIOS>(std::move(network), AdsUnit{"b", "i", "r"}, std::string(32, 'A'),
                                           world.OnUpdate));
    facade.config();
    facade.initInterstitial();
    facade.initReward();
    enter();
  }
  std::string text(std::string_view path) {
    eng::Widget* w = find(path);
    return w && w->label ? w->label->text : "<none>";
  }

  FakeSession session{world.clock};
  std::unique_ptr<eng::Screen> screen;
  std::unique_ptr<GameUI> hud;
  int reloads = 0;
};
