#pragma once
#include "save/stores.h"

class AdsHelper;
namespace eng {
class Node;
class Widget;
}  // namespace eng

class IPanelGame;
class TestUI;

// What a screen lends its developer panel; every part may be missing (a screen without a
// game, a headless test). Borrowed for the panel's life.
struct PanelScene {
  eng::Widget* ui = nullptr;    // the debug button goes under it
  eng::Node* camera = nullptr;  // with walls: the camera adjustment moves them
  eng::Node* walls = nullptr;
  IPanelGame* game = nullptr;   // the pause and the coin and prop rows
  // The stores the panel shows, replays on and resets, and the advert facade it starts
  // when adverts are turned on: the screen's (the process's, from the composition root).
  Stores stores;
  AdsHelper* ads = nullptr;
};

// The developer panel as a screen holds and asks it. Screens reach the panel only through
// this, so a build without debug features, which never makes one, links none of it.
class IDebugPanel {
 public:
  virtual ~IDebugPanel() = default;
  // When the screen starts: the rows, the texts and the debug button.
  virtual void Start() = 0;
  virtual bool PanelVisible() const = 0;
  virtual bool AdjustVisible() const = 0;
  // Whether the panel holds a pause of the game now.
  virtual bool HoldsPause() const = 0;
};

// A screen that carries a developer panel; the desktop view asks the current screen
// for it each frame. Null: no panel here (or not a build with debug features).
class IDebugPanelOwner {
 public:
  virtual ~IDebugPanelOwner() = default;
  virtual TestUI* DebugPanel() const = 0;
};
