#include "app/world_host.h"

#include "app/scene_collector.h"
#include "services/platform_helper.h"

WorldHost::WorldHost(eng::World& world) : _world(world) {}

// The touch source counts pixels from the bottom left.
void WorldHost::FingerDown(int id, glm::vec2 pos) {
  if (id < 0)
    _world.touch.MouseDown(flip(pos));
  else
    _world.touch.TouchDown(id, flip(pos));
}

void WorldHost::FingerMove(int id, glm::vec2 pos) {
  if (id < 0)
    _world.touch.MouseMove(flip(pos));
  else
    _world.touch.TouchMove(id, flip(pos));
}

void WorldHost::FingerUp(int id, glm::vec2 pos) {
  if (id < 0)
    _world.touch.MouseUp(flip(pos));
  else
    _world.touch.TouchUp(id, flip(pos));
}

void WorldHost::Step(float realSeconds, glm::vec2 drawableSize) {
  if (drawableSize != _size) {
    // A desktop window has no notch: the safe area is all of it.
    external::PlatformHelper::instance().display().Set(int(drawableSize.x), int(drawableSize.y));
  }
  _size = drawableSize;
  // Also after a screen change: the new screen's canvas takes the size from here.
  _world.SetScreenSize(drawableSize);
  _world.Frame(realSeconds);
}

void WorldHost::Collect(DrawList& out, glm::vec2 drawableSize) {
  eng::Screen* screen = _world.screens.Current();
  if (!screen) return;
  CollectScene(*screen, drawableSize, out);
  CollectUi(screen->UI(), drawableSize, out);
}
