#pragma once
#include <string>

namespace eng {
class World;
}

// The composition root: what every build of the game (the desktop binary, the tests,
// the headless tools) does to bring the layers together around one world.
namespace game {

// The process-wide wiring, once, before the first screen loads: the developer switches
// follow the host's debug flag, delayed callbacks run from this world's scheduler.
void WireServices(eng::World& world);
// Registers every screen by name: the gallery (more to come).
void RegisterScreens(eng::World& world);
// Tears down in order: the screens first (their objects still talk to the services),
// then the process-wide services that point into the world, before the world goes.
void Teardown(eng::World& world);

}  // namespace game
