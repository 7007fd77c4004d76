#pragma once
// The real "Game" screen on a headless world with a manual clock: stores in a private
// folder, a scripted advertising provider that has no interstitial ready, a seeded
// random source. Fingers go through the touch source as the platform's would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "debug/test.h"
#include "engine/animator.h"
#include "engine/widget.h"
#include "engine/world.h"
#include "game/game_root.h"
#include "game/game_screen.h"
#include "ground/logger.h"
#include "play/game_controller.h"
#include "save/ads_data_mgr.h"
#include "save/data_mgr.h"
#include "save/private_data_dir.h"
#include "save/record_file.h"
#include "ads/ads_helper.h"
#include "lang/lang_utils.h"
#include "ads/scripted_ads.h"
#include "engine/waiting_for.h"
#include "ui/game_end.h"
#include "ui/game_ui.h"
#include "ui/got_diag.h"
#include "ui/quest_cmd.h"
#include "rules/def.h"
#include "wall/wall_rig.h"
#include "process_reset.h"

namespace fs = std::filesystem;

// The record as the file on disk holds it.
inline PlayerData RecordOnDisk() {
  PlayerData data;
  LoadRecord(DataMgr::pdFile(), "test", [&](const Json& json, std::string& why) { return ReadPlayerData(json, data, why); });
  return data;
}

class GameTest : public ::testing::Test {
 protected:
  static constexpr glm::vec2 kScreen{1080, 1920};
  static constexpr float kStep = 1.0f / 60;

  void SetUp() override {
    PrivateDataDir("mergewall-game");
    fresh();
    fs::remove_all(DataMgr::pdDir());
    LangUtils::SetLanguageSource([] { return SystemLanguage::English; });
    auto owned = std::make_unique<ScriptedAds>();
    ads = owned.get();
    ads->interstitialReady = false;
    AdsHelper::instance().UseAds(std::move(owned));
    Logger::SetSink([this](Logger::Level level, std::string_view text) {
      if (level == Logger::Level::Error) errors.emplace_back(text);
    });
    Logger::isOn(true);
    world = std::make_unique<eng::World>(nullptr, std::make_unique<SystemRandom>(seed));
    world->SetScreenSize(kScreen);
    Utils::UseScheduler(&world->scheduler);
    game::RegisterScreens(*world);
  }
  void TearDown() override {
    game::Teardown(*world);
    world.reset();
    Logger::isOn(false);
    Logger::SetSink({});
    fresh();
  }
  static void fresh() { ResetProcessSingletons(); }

  // The record the next screen starts from, written to disk as a previous run left it.
  // Unless a test asks for the tutorial, the player has been through it.
  void SaveRecord(const PlayerData& data) {
    DataMgr::Inst().data = data;
    if (!tutorial) DataMgr::Inst().data.guided = true;
    DataMgr::Inst().SaveGame();
  }

  // Loads the screen and plays the entrance. Without a record on disk, the player of a
  // test that does not ask for the tutorial has been through it (not saved).
  GameScreen& Load(bool enter = true) {
    if (!tutorial && !fs::exists(DataMgr::pdFile())) DataMgr::Inst().data.guided = true;
    world->screens.Load(GameScreen::kName);
    world->Frame(0);
    screen = dynamic_cast<GameScreen*>(world->screens.Current());
    EXPECT_NE(screen, nullptr);
    if (enter) Run(0.6f);
    return *screen;
  }

  GameController& c() { return screen->Controller(); }
  Wall& wall() { return c().wall(); }
  void Run(float seconds) { world->Run(seconds, kStep); }
  void Frame() { world->Frame(kStep); }

  // A finger on the game area: the middle of the screen, clear of the HUD's bars.
  static constexpr glm::vec2 kPlace{540, 1100};
  void Down() { world->touch.TouchDown(1, kPlace), Frame(); }
  void Up() { world->touch.TouchUp(1, kPlace), Frame(); }
  // Puts the aim point on the cell, then a touch and a release there.
  void AimAt(int index) { screen->Target().node().localPosition = Wall::Index2Position(index); }
  void Shoot(int index) {
    AimAt(index);
    Down();
    Up();
  }

  // Runs until the block is ready or the game has ended, answering reward dialogs by
  // claiming; returns the game seconds it took (dialog time not counted), or -1 after
  // `limit` seconds.
  double RunUntilSettled(double limit = 30) {
    double t = 0;
    while (t < limit) {
      if (c().gameState() == GameState::END && !wall().Replaying() && c().FireAnimCnt() == 0) return t;
      if (c().gameState() == GameState::NOR && c().fireState() == FireState::READY && c().PauseCnt() == 0) return t;
      if (screen->Hud().gotDiag().IsOpen()) claim();
      const float scale = world->clock.TimeScale();
      Frame();
      t += kStep * scale;
    }
    return -1;
  }

  // Claims the reward shown, if its button can be pressed; counts the coins it gives.
  void claim() {
    const QuestCmd* cmd = screen->Hud().gotDiag().CurrentCmd();
    if (!cmd || !Click("GameUI/GotDiag/claim")) return;
    ++claims;
    for (int t : cmd->RewardTypes()) claimedCoins += t == Def::BLOCK_TYPE_COIN ? Def::BLOCK_QUESTION_COIN_VALUE : 0;
  }

  // Ends every animation of the node and of the nodes under it, at its end.
  void FinishTweensUnder(eng::Node& node) {
    world->tweens.KillTarget(node.Token(), true);
    for (const auto& child : node.Children()) FinishTweensUnder(*child);
  }

  bool Click(std::string_view path) {
    eng::Widget* w = screen->UI().Root().Find(path);
    if (!w || !w->ActiveInHierarchy() || !w->button || !w->button->interactable) return false;
    const glm::vec2 at = screen->UI().ScreenRect(*w).Center();
    screen->UI().PointerDown(at);
    screen->UI().PointerUp(at);
    return true;
  }

  // A first game: the tutorial runs.
  bool tutorial = false;
  unsigned seed = 7;
  int claims = 0;
  int claimedCoins = 0;
  std::unique_ptr<eng::World> world;
  GameScreen* screen = nullptr;
  ScriptedAds* ads = nullptr;
  std::vector<std::string> errors;
};

// Rows from row 0 upwards (six cells each), the rest empty: `Rows` of the wall tests.
inline MGame GameWith(std::vector<int> grid, std::vector<int> fireNums = {}) {
  MGame g;
  g.grids = std::move(grid);
  g.fireNums = std::move(fireNums);
  return g;
}
