#pragma once

class TestUI;

// A screen that carries a developer panel; the desktop view asks the current screen
// for it each frame. Null: no panel here (or not a build with debug features).
class IDebugPanelOwner {
 public:
  virtual ~IDebugPanelOwner() = default;
  virtual TestUI* DebugPanel() const = 0;
};
