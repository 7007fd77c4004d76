#include "game/game_root.h"

#include <memory>

#include "debug/test.h"
#include "engine/world.h"
#include "game/gallery_screen.h"
#include "game/menu.h"
#include "ground/logger.h"
#include "services/platform_helper.h"
#include "services/sound_mgr.h"
#include "services/waiting_for.h"

namespace game {

void WireServices(eng::World& world) {
  Test::UseDebugFlag([] { return external::PlatformHelper::isDebug(); });
  Utils::UseScheduler(&world.scheduler);
}

void RegisterScreens(eng::World& world, StartupHooks hooks) {
  world.screens.Register(GalleryScreen::kName, [](eng::World& w) { return std::make_unique<GalleryScreen>(w); });
  world.screens.Register(Menu::kName, [hooks](eng::World& w) {
    Menu::Options options;
    options.keepLog = hooks.keepLog;
    options.onLoadFailed = hooks.onLoadFailed;
    if (!w.screens.Has(Menu::kGameScene)) {
      Logger::LogFormat("Menu: no screen named {0} yet; the gallery follows the splash", Menu::kGameScene);
      options.scene = GalleryScreen::kName;
    }
    return std::make_unique<Menu>(w, std::move(options));
  });
}

void Teardown(eng::World& world) {
  // Screens first: their objects may still play a sound or post a delayed call while
  // they are destroyed, so the services must be whole until the last one has gone.
  world.screens.Clear();
  // The sound manager borrows the world's audio device: it goes before the device does.
  SoundMgr::destroy();
  // Last, so a wait posted during step 1 was queued (and is dropped with the world);
  // from here a wait has no scheduler and calls back at once, touching no world.
  Utils::UseScheduler(nullptr);
}

}  // namespace game
