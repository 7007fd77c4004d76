#include "game/game_root.h"

#include <memory>

#include "debug/test.h"
#include "engine/world.h"
#include "game/gallery_replay_screen.h"
#include "game/gallery_screen.h"
#include "game/game_screen.h"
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
  world.screens.Register(GalleryReplayScreen::kName,
                         [](eng::World& w) { return std::make_unique<GalleryReplayScreen>(w); });
  world.screens.Register(GameScreen::kName, [](eng::World& w) { return std::make_unique<GameScreen>(w); });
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
