#include "game/game_root.h"

#include <memory>

#include "debug/test.h"
#include "engine/world.h"
#include "game/gallery_screen.h"
#include "services/platform_helper.h"
#include "services/sound_mgr.h"
#include "services/waiting_for.h"

namespace game {

void WireServices(eng::World& world) {
  Test::UseDebugFlag([] { return external::PlatformHelper::isDebug(); });
  Utils::UseScheduler(&world.scheduler);
}

void RegisterScreens(eng::World& world) {
  world.screens.Register(GalleryScreen::kName, [](eng::World& w) { return std::make_unique<GalleryScreen>(w); });
}

void Teardown(eng::World& world) {
  world.screens.Clear();  // per-screen objects (the input manager) go with their screen
  SoundMgr::destroy();
  Utils::UseScheduler(nullptr);
}

}  // namespace game
