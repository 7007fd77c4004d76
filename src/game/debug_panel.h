#pragma once
#include <memory>

#include "panel/panel_owner.h"

namespace eng {
class World;
}

// The developer panel a screen carries: only a build with debug features makes one (and
// only while the host reports a debug build). Other builds never do, and since the
// screens hold it as an IDebugPanel they link none of the panel.
std::unique_ptr<IDebugPanel> MakeDebugPanel(eng::World& world, const PanelScene& scene);

// The panel as the desktop's view draws it.
TestUI* AsTestUI(IDebugPanel* panel);
