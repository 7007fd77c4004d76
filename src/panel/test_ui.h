#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "debug/test_item.h"
#include "engine/event.h"
#include "panel/camera_adjust.h"
#include "panel/dt_item.h"
#include "panel/panel_game.h"
#include "panel/panel_owner.h"

namespace eng {
class Node;
class Widget;
class World;
}  // namespace eng

// The developer panel of debug builds: one row per switch of the registry, the
// interstitial counters, the version, and the camera adjustment. Opened and closed by
// the debug button and by F1, both through OnClickDebug; open, it holds one pause of the
// game. A screen builds it only in builds with debug features; Start checks again.
class TestUI final : public IDebugPanel {
 public:
  static constexpr const char* kGameScene = "Game";
  static constexpr std::int32_t kAddCoin = 500;
  static constexpr std::int32_t kAddProps = 5;
  static constexpr const char* kToggleKey = "F1";

  TestUI(eng::World& world, PanelScene scene);
  ~TestUI() override;
  TestUI(const TestUI&) = delete;
  TestUI& operator=(const TestUI&) = delete;

  // When the screen starts: the rows, the texts and the debug button.
  void Start() override;

  void OnClickDebug();
  void OnClickItem(TestItem& item);
  // A sub-panel closed itself (the camera panel sends Adjust): its switch goes off.
  void OnCloseMessage(TestID id);
  void ShowDebugPannel();
  void CloseDebugPannel();
  void UpdateItemState(TestID id);

  bool PanelVisible() const override { return _panelVisible; }
  bool AdjustVisible() const override { return _adjustVisible; }
  // Whether the panel holds a pause of the game now.
  bool HoldsPause() const override { return _pausedGame != nullptr; }
  const std::vector<std::unique_ptr<DTItem>>& Rows() const { return _rows; }
  DTItem* Row(TestID id) const;
  CameraAdjust* Camera() const { return _cameraAdjust.get(); }
  const std::string& VersionText() const { return _versionText; }
  const std::string& CountersText() const { return _countersText; }
  eng::Widget* DebugButton() const { return _debugButton; }

 private:
  void buildButton();
  void refreshCounters();
  void syncMuteRow();
  void showAdjust(bool show);
  // Closes the panel and loads the game screen again; `storeWork` runs inside the load,
  // after the old screen's last frame and before the new game reads the stores.
  void reload(std::function<void()> storeWork);

  eng::World& _world;
  PanelScene _scene;
  std::vector<std::unique_ptr<DTItem>> _rows;
  std::map<TestID, DTItem*> dtItemDict;
  std::unique_ptr<CameraAdjust> _cameraAdjust;
  eng::Widget* _debugButton = nullptr;
  IPanelGame* _pausedGame = nullptr;
  bool _panelVisible = false;
  bool _adjustVisible = false;
  bool _started = false;
  std::string _versionText, _countersText;
  std::vector<eng::Subscription> _subs;
};
