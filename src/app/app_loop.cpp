#include "app/app_loop.h"

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "app/imgui_layer.h"
#include "app/renderer.h"
#include "app/screenshot.h"
#include "app/window.h"
#include "ground/logger.h"

namespace {

double cpuSeconds() {
#ifdef __EMSCRIPTEN__
  // A browser tells no process times; the page's one thread is the game's.
  return double(std::clock()) / CLOCKS_PER_SEC;
#endif
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

FingerRouter::Sink sinkFor(AppHost& host) {
  return {[&host](int id, float x, float y) { host.FingerDown(id, {x, y}); },
          [&host](int id, float x, float y) { host.FingerMove(id, {x, y}); },
          [&host](int id, float x, float y) { host.FingerUp(id, {x, y}); },
          [&host] { host.CancelFingers(); }};
}

}  // namespace

AppLoop::AppLoop(Window& window, Renderer& renderer, AppHost& host, const AppOptions& options, InputScript script,
                 ImGuiLayer* panel)
    : _window(window),
      _renderer(renderer),
      _host(host),
      _panel(panel),
      _options(options),
      _script(std::move(script.events)),
      _fingers(sinkFor(host)),
      _shots(options.screenshots) {
  std::stable_sort(_shots.begin(), _shots.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

void AppLoop::handle(const SDL_Event& e) {
  // F1 always reaches the game, which opens and closes its panel with it.
  const bool panelKey = e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1;
  if (_panel && !panelKey && _panel->Consumes(e)) return;
  const float scale = _window.pixelScale();
  int w = 0, h = 0;
  _window.drawableSize(w, h);
  using S = FingerRouter::Source;
  switch (e.type) {
    case SDL_QUIT:
      _running = false;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      Suspend();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) break;
      {
        const S src = e.button.which == SDL_TOUCH_MOUSEID ? S::MouseFromTouch : S::Mouse;
        const float x = float(e.button.x) * scale, y = float(e.button.y) * scale;
        if (e.type == SDL_MOUSEBUTTONDOWN) _fingers.Down(src, 0, x, y);
        else _fingers.Up(src, 0, x, y);
      }
      break;
    case SDL_MOUSEMOTION:
      _fingers.Move(e.motion.which == SDL_TOUCH_MOUSEID ? S::MouseFromTouch : S::Mouse, 0, float(e.motion.x) * scale,
                    float(e.motion.y) * scale);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const S src = e.tfinger.touchId == SDL_MOUSE_TOUCHID ? S::TouchFromMouse : S::Touch;
      const float x = e.tfinger.x * float(w), y = e.tfinger.y * float(h);
      if (e.type == SDL_FINGERDOWN) _fingers.Down(src, e.tfinger.fingerId, x, y);
      if (e.type == SDL_FINGERMOTION) _fingers.Move(src, e.tfinger.fingerId, x, y);
      if (e.type == SDL_FINGERUP) _fingers.Up(src, e.tfinger.fingerId, x, y);
      break;
    }
    case SDL_KEYDOWN:
      if (!e.key.repeat) _host.Key(SDL_GetKeyName(e.key.keysym.sym));
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _fingers.CancelAll();
      break;
    default:
      break;
  }
}

void AppLoop::playScript(double now) {
  using S = FingerRouter::Source;
  if (_clickRelease) {
    // The release takes this frame; later events wait for the next one.
    _fingers.Up(S::Mouse, 0, _clickRelease->x, _clickRelease->y);
    _clickRelease.reset();
    return;
  }
  const float scale = _window.pixelScale();
  while (const ScriptEvent* ev = _script.Next(now)) {
    const float x = ev->x * scale, y = ev->y * scale;
    switch (ev->kind) {
      case ScriptEvent::Kind::Down: _fingers.Down(S::Mouse, 0, x, y); break;
      case ScriptEvent::Kind::Move: _fingers.Move(S::Mouse, 0, x, y); break;
      case ScriptEvent::Kind::Up: _fingers.Up(S::Mouse, 0, x, y); break;
      case ScriptEvent::Kind::Key: _host.Key(ev->key); break;
      case ScriptEvent::Kind::Click:
        click(*ev);
        return;  // the press needs a frame of its own before the release
      case ScriptEvent::Kind::Quit: _scriptQuit = true; break;
    }
  }
}

// Presses the widget's centre now; the release follows next frame. A widget that is not
// there to press stops the run, as a script line the game does not understand does.
bool AppLoop::click(const ScriptEvent& ev) {
  const ClickTarget target = _host.LocateWidget(ev.path);
  if (!target.ok()) {
    std::fprintf(stderr, "mergewall: --script: at %g s, click: %s\n", ev.time, target.error.c_str());
    _scriptFailed = true;
    _running = false;
    return false;
  }
  _fingers.Down(FingerRouter::Source::Mouse, 0, target.centre.x, target.centre.y);
  _clickRelease = target.centre;
  return true;
}

// F1 and the debug button reach the game's panel, which takes its own fingers away; the
// gesture's rest (its release may land on the panel, which keeps it) is dropped here.
void AppLoop::syncPanel() {
  const bool shown = _panel && _panel->visible();
  if (shown && !_panelShown) _fingers.CancelAll();
  _panelShown = shown;
}

void AppLoop::takeScreenshots(double now, int w, int h) {
  while (!_shots.empty() && _shots.front().time <= now) {
    if (!SaveScreenshot(_shots.front().file, w, h)) ++_failures;
    _shots.erase(_shots.begin());
  }
}

void AppLoop::Suspend() {
  _fingers.CancelAll();
  _host.Background();
}

double AppLoop::clock() const { return double(SDL_GetPerformanceCounter() - _start) / _freq; }

int AppLoop::Run() {
  while (Frame()) pace();
  return Finish();
}

// Without vsync (Xvfb, some drivers) the loop is paced by the target rate; unpaced
// with --frame-step, as fast as the machine draws.
void AppLoop::pace() const {
  if (_options.frameStep) return;
  const double period = 1.0 / std::max(1, _host.TargetFrameRate());
  const double spare = period - (clock() - _frameStart);
  if (spare > 0.001) SDL_Delay(Uint32(spare * 1000));
}

bool AppLoop::Frame() {
  // Statistics leave out the first second: shader compilation and first uploads.
  constexpr double kWarmUp = 1.0;
  if (!_running) return false;
  if (_frame == 0) {
    _freq = double(SDL_GetPerformanceFrequency());
    _start = SDL_GetPerformanceCounter();
  }
  const std::optional<double> step = _options.frameStep;
  const double wallStart = clock();
  _frameStart = wallStart;
  // Game time: the wall clock, or whole steps counted (never summed, so never drifting).
  const double now = step ? double(_frame) * *step : wallStart;
  ++_frame;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  playScript(now);
  syncPanel();
  if (_scriptFailed) {
    _running = false;
    return false;
  }
  int w = 0, h = 0;
  _window.drawableSize(w, h);
  const glm::vec2 size{float(w), float(h)};
  // A long stall (a debugger, a dragged window) must not become one huge step.
  _host.Step(step ? float(*step) : float(std::min(now - _last, 0.1)), size);
  syncPanel();  // the debug button opens the panel inside the step
  _last = now;
  _list.clear();
  _host.Collect(_list, size);
  _renderer.Render(_list, w, h);
  if (_panel) _panel->Draw();
  takeScreenshots(now, w, h);
  _window.swap();
  if (wallStart >= kWarmUp) {
    if (_frames++ == 0) _cpuStart = cpuSeconds();
    _busy += clock() - wallStart;
  }
  if (_scriptQuit || (_options.quitAfter && now >= *_options.quitAfter)) _running = false;
  return _running;
}

int AppLoop::Finish() {
  if (_finished) return _failures ? 1 : 0;
  _finished = true;
  _running = false;
  _fingers.CancelAll();
  _host.Background();  // closing the window, --quit-after or the script's quit: save first
  const long frames = _frames;
  const double cpu = frames ? cpuSeconds() - _cpuStart : 0;
  Logger::LogFormat("frames after warm-up: {0}, CPU per frame: {1:f3} ms, busy wall time per frame: {2:f3} ms", frames,
                    frames ? cpu * 1000 / double(frames) : 0.0, frames ? _busy * 1000 / double(frames) : 0.0);
  if (_scriptFailed) return 2;
  for (const auto& shot : _shots) {
    Logger::LogErrorFormat("screenshot at {0} s not taken: the run ended first ({1})", shot.time, shot.file);
    ++_failures;
  }
  _shots.clear();
  return _failures ? 1 : 0;
}
