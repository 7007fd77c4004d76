#pragma once
#include <functional>
#include <optional>
#include <string>

#include "ads/desktop_ads_script.h"

namespace eng {
class World;
}

// The composition root: what every build of the game (the desktop binary, the tests,
// the headless tools) does to bring the layers together around one world.
namespace game {

// The process-wide wiring, once, before the first screen loads: the developer switches
// follow the host's debug flag, delayed callbacks run from this world's scheduler, and
// the advertising provider is chosen. With `ads` (the desktop's --ads) adverts run
// through the desktop stand-in with those outcomes and the debug AdsOff is off; without
// it a debug build has the stand-in (AdsOff on until the panel turns it off) and a
// release build the no-network provider.
void WireServices(eng::World& world, const std::optional<DesktopAdsScript>& ads = std::nullopt);
// What the host asks of the start-up screen.
struct StartupHooks {
  bool keepLog = false;  // logging stays on in a release build
  // The game screen could not be loaded; the splash stays and says so.
  std::function<void(const std::string& reason)> onLoadFailed;
};

// Registers every screen by name: the start-up screen "Menu", which hands over to
// "Game", and the galleries.
void RegisterScreens(eng::World& world, StartupHooks hooks = {});
// Tears down before the world goes, in this order (see game_root.cpp for why):
//   1. the screens, with every per-screen object (input manager, controllers, HUD);
//   1a. the advertising facade, whose provider may borrow the world;
//   2. the sound manager, which holds the world's audio device;
//   3. the delayed-call scheduler handed to the services.
// After it the process-wide services point at nothing of the world; the world itself,
// owned by the caller, may then be destroyed.
void Teardown(eng::World& world);

}  // namespace game
