#pragma once
#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/event.h"
#include "engine/screen.h"
#include "engine/state_report.h"
#include "game/services.h"
#include "panel/panel_owner.h"
#include "play/lesson_record.h"

class AimingTarget;
class Background;
class GameController;
class GameUI;
class InputMgr;
class LineAiming;
class LineDrawer;
class SessionPanelGame;
class TrailMgr;
namespace eng {
class Node;
}

// The "Game" screen: the camera and background, the wall's frame with its backdrop,
// the aim target, the arc, the three fire points, trails, the input manager, the HUD
// and the session controller that runs the game on them. Headless: everything here
// runs without a window.
class GameScreen final : public eng::Screen, public eng::StateReport, public IDebugPanelOwner {
 public:
  static constexpr const char* kName = "Game";

  // The game is played on `services`' stores and adverts: the process's, or a test's.
  GameScreen(eng::World& world, game::Services services);
  ~GameScreen() override;
  void Start() override;

  // For scripted checks at exit (--dump-state).
  void ReportState(nlohmann::ordered_json& out) const override;

  GameController& Controller() const { return *_controller; }
  GameUI& Hud() const { return *_hud; }
  InputMgr& Input() const { return *_input; }
  AimingTarget& Target() const { return *_aimingTarget; }
  const LineAiming& Demo() const { return *_lineAiming; }  // the lesson's sweeping arc
  eng::Node& Walls() const { return *_walls; }
  eng::Node& CameraNode() const { return *_camera; }
  // Only in builds with debug features.
  TestUI* DebugPanel() const override;
  TrailMgr& Trails() const { return *_trails; }

 private:
  void buildScene();
  void frameWall();
  void reportLayout(nlohmann::ordered_json& out) const;

  game::Services _services;
  RecordLesson _lesson;  // the tutorial's flag in the record

  static constexpr float kFrameMargin = 16;  // UI units between the wall's picture and the bars

  eng::Node* _camera = nullptr;
  eng::Node* _walls = nullptr;
  std::array<eng::Node*, 3> _firePoints{};
  std::unique_ptr<Background> _background;
  std::unique_ptr<eng::Node> _trailPrefab;
  std::unique_ptr<TrailMgr> _trails;
  std::unique_ptr<AimingTarget> _aimingTarget;
  std::unique_ptr<LineDrawer> _line;
  std::unique_ptr<LineAiming> _lineAiming;  // the tutorial's demonstration arc
  std::unique_ptr<InputMgr> _input;
  // The controller goes after the HUD, which asks it while it goes.
  std::unique_ptr<GameController> _controller;
  std::unique_ptr<GameUI> _hud;
  std::unique_ptr<SessionPanelGame> _panelGame;
  std::unique_ptr<IDebugPanel> _testUI;  // goes before the HUD: it may hold a pause of the controller
  std::vector<glm::vec3> _framePoints;  // what the camera's lens keeps in the play area
  eng::Subscription _frameSub;  // goes first: it reaches the HUD
  eng::Subscription _focusSub;  // goes first: it reaches the HUD
};
