#include "engine/world.h"

#include <algorithm>
#include <utility>

#include "engine/null_audio.h"
#include "ground/logger.h"

namespace eng {

World::World(std::unique_ptr<AudioDevice> audio, std::unique_ptr<IRandom> random)
    : _audio(audio ? std::move(audio) : std::make_unique<NullAudioDevice>()),
      _random(random ? std::move(random) : std::make_unique<SystemRandom>()),
      _urls(std::make_unique<RecordingUrlOpener>()) {
  touch.SetOverUiTest([this](glm::vec2 p) {
    Canvas* c = canvasAt(p);
    return c && c->IsOverUi(p);
  });
  // UI buttons follow one finger at a time: the first that goes down while none is held.
  _uiDown = touch.OnFingerDown.Subscribe([this](Finger& f) {
    if (_uiFinger) return;
    Canvas* canvas = canvasAt(f.screenPosition);
    if (!canvas) return;
    _uiFinger = &f;
    _pressedCanvas = canvas;
    canvas->PointerDown(f.screenPosition);
  });
  // The canvas pressed is asked again: a screen loaded since the press is not it.
  _uiUp = touch.OnFingerUp.Subscribe([this](Finger& f) {
    if (&f != _uiFinger) return;
    _uiFinger = nullptr;
    Canvas* c = std::exchange(_pressedCanvas, nullptr);
    if (c && (c == &overlay || isCurrentUi(c))) c->PointerUp(f.screenPosition);
  });
  _uiCancel = touch.OnFingerCancel.Subscribe([this](Finger& f) {
    if (&f != _uiFinger) return;
    _uiFinger = nullptr;
    Canvas* c = std::exchange(_pressedCanvas, nullptr);
    if (c && (c == &overlay || isCurrentUi(c))) c->PointerCancel();
  });
  overlay.SetScreenSize(_screen);
  // A screen built before a resize still gets the current size.
  _activated = screens.OnActivated.Subscribe([this](Screen& s) { s.UI().SetScreenSize(_screen); });
}

// The overlay where it catches the point, else the current screen's UI (none without a
// screen).
Canvas* World::canvasAt(glm::vec2 pixels) {
  if (overlay.IsOverUi(pixels)) return &overlay;
  Screen* s = screens.Current();
  return s ? &s->UI() : nullptr;
}

bool World::isCurrentUi(const Canvas* canvas) {
  Screen* s = screens.Current();
  return s && &s->UI() == canvas;
}

World::~World() {
  screens.Clear();  // screen objects may still talk to the services above
}

void World::SetRandom(std::unique_ptr<IRandom> random) {
  if (random) _random = std::move(random);
}

void World::SetScreenSize(glm::vec2 pixels) {
  if (!(pixels.x > 0 && pixels.y > 0)) return;
  const bool changed = pixels != _screen;
  _screen = pixels;
  if (Screen* s = screens.Current()) s->UI().SetScreenSize(pixels);
  overlay.SetScreenSize(pixels);
  if (changed) OnScreenSizeChanged.Raise(pixels);
}

void World::SetUrlOpener(std::unique_ptr<UrlOpener> opener) {
  if (opener) _urls = std::move(opener);
}

bool World::OpenURL(const std::string& url) {
  Logger::LogFormat("World.OpenURL {0}", url);
  const bool ok = _urls->Open(url);
  if (!ok) Logger::LogErrorFormat("World.OpenURL could not open {0}", url);
  return ok;
}

void World::Frame(float realSeconds) {
  clock.Tick(realSeconds);
  const float dt = clock.DeltaTime();
  const float udt = clock.UnscaledDeltaTime();
  screens.Update(*this);
  _audio->Update();
  touch.Dispatch();
  scheduler.Run(dt, udt);
  if (Screen* s = screens.Current()) physics.Simulate(s->Root(), dt);
  OnUpdate.Raise(dt, udt);
  tweens.Update(dt, udt);
  if (Screen* s = screens.Current()) UpdateTrails(s->Root(), udt);
  if (renderHook) renderHook(*this);
}

void World::Run(float seconds, float step) {
  if (step <= 0) return;
  double left = seconds;
  while (left > 1e-6) {
    const float dt = static_cast<float>(std::min<double>(step, left));
    Frame(dt);
    left -= dt;
  }
}

namespace {
void updateTrail(Node& node, Trail& trail, float seconds) {
  for (auto& p : trail.points) p.age += seconds;
  std::erase_if(trail.points, [&](const TrailPoint& p) { return p.age >= trail.time; });
  if (!trail.emitting || trail.time <= 0) return;
  const glm::vec3 at = node.WorldPosition();
  if (!trail.points.empty() && glm::distance(trail.points.back().position, at) < trail.minVertexDistance) {
    trail.points.back().age = 0;  // the head stays fresh while the node rests
    return;
  }
  trail.points.push_back({at, 0});
}
}  // namespace

void UpdateTrails(Node& root, float seconds) {
  if (!root.ActiveSelf()) return;
  if (Trail* t = root.As<Trail>()) updateTrail(root, *t, seconds);
  for (const auto& c : root.Children()) UpdateTrails(*c, seconds);
}

}  // namespace eng
