#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/screen.h"
#include "engine/state_report.h"
#include "panel/panel_owner.h"
#include "scene/background.h"
#include "scene/trail_mgr.h"
#include "scene/trans_camera.h"
#include "wall/block.h"
#include "game/services.h"

// The block gallery ("--gallery"): every catalogue type in the wall's cell frame, a
// coin trail flying to the counter now and then, the background scrolling, and a row
// of blocks looping through their animations. Arrow keys orbit the camera; the pause
// button, Space or P stops scaled time (trails, on unscaled time, still fly) and Escape
// resumes. V plays a rewarded
// video and I an interstitial through the advertising facade (with --ads, the desktop
// stand-in's placeholder); an earned video adds 100 to the coin counter.

class GalleryScreen final : public eng::Screen, public IDebugPanelOwner, public eng::StateReport {
 public:
  static constexpr const char* kName = "Gallery";

  // Its adverts and the panel's stores are `services`'.
  GalleryScreen(eng::World& world, game::Services services);
  ~GalleryScreen() override;
  void Start() override;

  // For the developer panel's page (camera and wall placement).
  eng::Node& CameraNode() const { return *_camera; }
  eng::Node& Walls() const { return *_walls; }
  int Coins() const { return _coins; }
  bool Paused() const { return _paused; }
  // The developer panel without a game: nothing to pause, no coins or props to add.
  TestUI* DebugPanel() const override;

  // What the adverts asked for from here did, for scripted runs: "coin" and "adverts"
  // (videos earned and not earned, interstitials closed, whether one is on screen).
  void ReportState(nlohmann::ordered_json& out) const override;

 private:
  game::Services _services;
  void buildScene();
  void buildLines();
  void buildUi();
  void loopDemo(size_t i);  // shows the block at home, then runs its animation
  void runDemo(size_t i);
  void flyCoin();
  void update();
  void togglePause();
  void onKey(const std::string& key);
  void playVideo();
  void playInterstitial();

  eng::Node* _camera = nullptr;
  eng::Node* _walls = nullptr;
  std::unique_ptr<Background> _background;
  std::unique_ptr<eng::Node> _trailPrefab;
  std::unique_ptr<TrailMgr> _trails;
  std::unique_ptr<TransCamera> _orbit;
  std::vector<std::unique_ptr<Block>> _catalogue;
  std::vector<std::unique_ptr<Block>> _demos;
  eng::Widget* _coinIcon = nullptr;
  eng::Label* _coinCount = nullptr;
  eng::Widget* _badge = nullptr;
  eng::Widget* _pauseButton = nullptr;
  bool _paused = false;
  int _coins = 0;
  int _flights = 0;
  struct Adverts {
    int earned = 0, notEarned = 0, interstitials = 0;
  } _adverts;
  TransCamera::Keys _keys;
  eng::Subscription _keySub, _updateSub, _fixedSub, _pauseSub;
  std::unique_ptr<IDebugPanel> _testUI;
  eng::Lifetime _life;
};
