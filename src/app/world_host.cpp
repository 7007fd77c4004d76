#include "app/world_host.h"

#include "desktop/process_clock.h"
#include "render/scene_collector.h"
#include "ground/logger.h"
#include "platform/platform_helper.h"

WorldHost::WorldHost(eng::World& world) : _world(world) {
  // With --log, how long the start takes: to the splash, to the game screen.
  _activated = world.screens.OnActivated.Subscribe([&world](eng::Screen&) {
    Logger::LogFormat("Screen {0} current {1:f3} s after process start", world.screens.CurrentName(), ProcessSeconds());
  });
}

// The mouse goes in as the mouse finger, touches as touches; the touch source counts
// pixels from the bottom left.
void WorldHost::send(int id, glm::vec2 pos, MouseCall mouse, TouchCall touch) {
  const glm::vec2 p{pos.x, _size.y - pos.y};
  if (id < 0)
    (_world.touch.*mouse)(p);
  else
    (_world.touch.*touch)(id, p);
}

void WorldHost::FingerDown(int id, glm::vec2 pos) {
  send(id, pos, &eng::TouchSource::MouseDown, &eng::TouchSource::TouchDown);
}
void WorldHost::FingerMove(int id, glm::vec2 pos) {
  send(id, pos, &eng::TouchSource::MouseMove, &eng::TouchSource::TouchMove);
}
void WorldHost::FingerUp(int id, glm::vec2 pos) { send(id, pos, &eng::TouchSource::MouseUp, &eng::TouchSource::TouchUp); }

void WorldHost::Step(float realSeconds, glm::vec2 drawableSize) {
  // A minimised window reports no area: keep the last size for layout and finger flips.
  if (!(drawableSize.x > 0 && drawableSize.y > 0)) drawableSize = _size;
  // A desktop window has no notch: unless told otherwise the safe area is all of it.
  const external::Rect safe = _safe.value_or(external::Rect{0, 0, drawableSize.x, drawableSize.y});
  const bool resized = drawableSize != _size;
  const bool moved = safe != _shownSafe;
  if (resized || moved) external::PlatformHelper::instance().display().Set(int(drawableSize.x), int(drawableSize.y), safe);
  _shownSafe = safe;
  _size = drawableSize;
  // Also after a screen change: the new screen's canvas takes the size from here.
  _world.SetScreenSize(drawableSize);
  // The layout follows the safe area on a size change; a notch that moved alone (a
  // rotation the page reports late) needs one too.
  if (moved && !resized) _world.OnScreenSizeChanged.Raise(drawableSize);
  _world.Frame(realSeconds);
}

void WorldHost::Collect(DrawList& out, glm::vec2 drawableSize) {
  eng::Screen* screen = _world.screens.Current();
  if (!screen) return;
  CollectScene(*screen, drawableSize, out);
  CollectUi(screen->UI(), drawableSize, out);
  CollectUi(_world.overlay, drawableSize, out);  // above every screen
}

void WorldHost::CollectAhead(std::vector<UiDraw>& out, glm::vec2 drawableSize) {
  eng::Screen* screen = _world.screens.Current();
  if (!screen) return;
  CollectUiAhead(screen->UI(), drawableSize, out);
  CollectUiAhead(_world.overlay, drawableSize, out);
}

std::optional<eng::Rect> WorldHost::WidgetRect(const std::string& path) {
  eng::Screen* screen = _world.screens.Current();
  const eng::Widget* w = screen ? screen->UI().Root().Find(path) : nullptr;
  if (!w || !w->ActiveInHierarchy()) return std::nullopt;
  const eng::Rect r = screen->UI().ScreenRect(*w);
  return eng::Rect{{r.min.x, _size.y - r.max.y}, {r.max.x, _size.y - r.min.y}};
}

ClickTarget WorldHost::LocateWidget(const std::string& path) {
  eng::Screen* screen = _world.screens.Current();
  if (!screen) return {{0, 0}, "no screen is shown"};
  ClickTarget t = LocateClickTarget(screen->UI(), path);
  if (!t.ok()) {
    t.error += " on screen \"" + _world.screens.CurrentName() + "\"";
    return t;
  }
  t.centre.y = _size.y - t.centre.y;
  return t;
}
