#include "game/debug_panel.h"

#include "debug/test.h"
#include "panel/test_ui.h"
#include "platform/build_config.h"

std::unique_ptr<IDebugPanel> MakeDebugPanel(eng::World& world, const PanelScene& scene) {
  if constexpr (build_config::debugFeatures) {
    if (Test::isOn()) return std::make_unique<TestUI>(world, scene);
  }
  return nullptr;
}

// Every panel a screen holds is a TestUI: MakeDebugPanel makes no other.
TestUI* AsTestUI(IDebugPanel* panel) { return static_cast<TestUI*>(panel); }
