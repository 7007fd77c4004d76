#include "app/app_loop.h"

#include <SDL.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "desktop/memory_trim.h"
#include "harness/panel_layer.h"
#include "desktop/process_clock.h"
#include "render/renderer.h"
#include "harness/screenshot.h"
#include "desktop/viewport.h"
#include "desktop/window.h"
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

// This thread's CPU seconds: a busy machine's waits for a core are left out, and so is
// the work of a software rasteriser's own threads.
double threadCpuSeconds() {
#ifdef CLOCK_THREAD_CPUTIME_ID
  timespec t{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0) return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
#endif
  return double(std::clock()) / CLOCKS_PER_SEC;
}

FingerRouter::Sink sinkFor(AppHost& host) {
  return {[&host](int id, float x, float y) { host.FingerDown(id, {x, y}); },
          [&host](int id, float x, float y) { host.FingerMove(id, {x, y}); },
          [&host](int id, float x, float y) { host.FingerUp(id, {x, y}); },
          [&host] { host.CancelFingers(); }};
}

}  // namespace

AppLoop::AppLoop(Window& window, Renderer& renderer, AppHost& host, const AppOptions& options, InputScript script,
                 PanelLayer* panel, bool startMuted)
    : _window(window),
      _renderer(renderer),
      _host(host),
      _panel(panel),
      _options(options),
      _script(std::move(script.events)),
      _fingers(sinkFor(host)),
      _mute(startMuted),
      _mutedSaved(startMuted),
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
  using Phase = PointerPhase;
  switch (e.type) {
    case SDL_QUIT:
      _running = false;
      break;
    case SDL_APP_WILLENTERBACKGROUND:  // a phone may end the process without another word
      Suspend();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) break;
      pointer(e.type == SDL_MOUSEBUTTONDOWN ? Phase::Down : Phase::Up,
              e.button.which == SDL_TOUCH_MOUSEID ? S::MouseFromTouch : S::Mouse, 0,
              {float(e.button.x) * scale, float(e.button.y) * scale});
      break;
    case SDL_MOUSEMOTION:
      pointer(Phase::Move, e.motion.which == SDL_TOUCH_MOUSEID ? S::MouseFromTouch : S::Mouse, 0,
              {float(e.motion.x) * scale, float(e.motion.y) * scale});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Phase phase = e.type == SDL_FINGERDOWN ? Phase::Down : e.type == SDL_FINGERUP ? Phase::Up : Phase::Move;
      pointer(phase, e.tfinger.touchId == SDL_MOUSE_TOUCHID ? S::TouchFromMouse : S::Touch, e.tfinger.fingerId,
              {e.tfinger.x * float(w), e.tfinger.y * float(h)});
      break;
    }
    case SDL_KEYDOWN:
      if (!e.key.repeat)
        key({SDL_GetKeyName(e.key.keysym.sym), (e.key.keysym.mod & KMOD_CTRL) != 0, (e.key.keysym.mod & KMOD_ALT) != 0});
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) unfocused();
      break;
    default:
      break;
  }
}

// A press on a bar beside the view is no press; a finger already down that wanders
// onto a bar stays on the view's edge, so its drag and release still count.
void AppLoop::pointer(PointerPhase phase, FingerRouter::Source src, int64_t id, glm::vec2 windowPx) {
  int w = 0, h = 0;
  _window.drawableSize(w, h);
  const ViewRect view = FitPortrait(w, h);
  if (phase == PointerPhase::Down) {
    if (const auto p = ToView(view, windowPx)) _fingers.Down(src, id, p->x, p->y);
    return;
  }
  const glm::vec2 p = ClampToView(view, windowPx);
  if (phase == PointerPhase::Move) _fingers.Move(src, id, p.x, p.y);
  else _fingers.Up(src, id, p.x, p.y);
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
    const glm::vec2 p{ev->x * scale, ev->y * scale};
    switch (ev->kind) {
      case ScriptEvent::Kind::Down: pointer(PointerPhase::Down, S::Mouse, 0, p); break;
      case ScriptEvent::Kind::Move: pointer(PointerPhase::Move, S::Mouse, 0, p); break;
      case ScriptEvent::Kind::Up: pointer(PointerPhase::Up, S::Mouse, 0, p); break;
      case ScriptEvent::Kind::Key:
        key(ParseKeyChord(ev->key));
        break;
      case ScriptEvent::Kind::Click:
        click(*ev);
        return;  // the press needs a frame of its own before the release
      case ScriptEvent::Kind::Unfocus: unfocused(); break;
      case ScriptEvent::Kind::Quit: _scriptQuit = true; break;
      // A kill test's moment, counted in the game's own time: no save, no clean-up.
      case ScriptEvent::Kind::Kill: ::kill(::getpid(), SIGKILL); break;
    }
  }
}

// The player went to another program: a held finger must not fire when it comes back
// up elsewhere, and the game saves and pauses as a phone's does in the background. It
// is left paused; only the player resumes.
void AppLoop::unfocused() {
  _fingers.CancelAll();
  _host.FocusLost();
  background();
}

void AppLoop::background() {
  _host.Background();
  if (_onBackground) _onBackground();
}

void AppLoop::key(const KeyChord& chord) {
  // Escape is "back": with the developer panel up, back closes it, through the panel's
  // own key so its pause is given back as F1 would.
  const DesktopAction action = DesktopActionFor(chord);
  if (_panel && _panel->visible() && !chord.ctrl && !chord.alt) {
    if (chord.name == "Escape") {
      _host.Key("F1");
      return;
    }
    // The panel is modal: Space or P would open the settings under it.
    if (action == DesktopAction::Forward && chord.name != "F1") return;
  }
  switch (action) {
    case DesktopAction::Forward: _host.Key(chord.name); break;
    case DesktopAction::Drop: break;
    case DesktopAction::ToggleFullscreen:
      // A drag across the change would jump with the view: it ends here, unfired.
      _fingers.CancelAll();
      _window.SetFullscreen(!_window.fullscreen());
      break;
    case DesktopAction::Quit: _running = false; break;  // the loop's end saves
    case DesktopAction::ToggleMute: _mute.Toggle(); break;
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

void AppLoop::Fail() {
  ++_failures;
  if (!_options.scriptFile.empty()) _running = false;
}

void AppLoop::Abort() {
  ++_failures;
  _running = false;
}

void AppLoop::Suspend() {
  _fingers.CancelAll();
  background();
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
  const double cpuStart = threadCpuSeconds();
  const unsigned long loadSteps = _host.ScreenLoadSteps();
  const size_t made = _renderer.made();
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
  const ViewRect view = FitPortrait(w, h);
  const glm::vec2 size = view.size();
  const float scale = _window.pixelScale();
  const ScreenInsets px{_insets.top * scale, _insets.right * scale, _insets.bottom * scale, _insets.left * scale};
  _host.SetSafeArea(SafeRectInView(view, w, h, px));
  // A long stall (a debugger, a dragged window) must not become one huge step.
  _host.Step(step ? float(*step) : float(std::min(now - _last, 0.1)), size);
  _mute.Sync();
  if (_mute.muted() != _mutedSaved) {
    _mutedSaved = _mute.muted();
    if (_onMuteChanged) _onMuteChanged();
  }
  syncPanel();  // the debug button opens the panel inside the step
  _last = now;
  _list.clear();
  _host.Collect(_list, size);
  const double drawStart = clock();
  // A frame that loads a screen makes the glyphs and pictures the screen may show, so
  // that frames of play need not (text work: counted as text).
  if (_host.ScreenLoadSteps() != loadSteps) {
    _ahead.clear();
    _host.CollectAhead(_ahead, size);
    _renderer.Prepare(_ahead, !_list.cubes.empty());
  }
  _renderer.Render(_list, view, w, h);
  if (_panel) _panel->Draw();
  takeScreenshots(now, w, h);
  _window.swap();
  const double text = _renderer.TakeTextSeconds();
  _lastCost = {drawStart - wallStart, text, std::max(0.0, clock() - drawStart - text),
               _host.ScreenLoadSteps() != loadSteps, _renderer.made() - made};
  if (!_drawn) {
    _drawn = true;
    Logger::LogFormat("Startup: first frame drawn {0:f3} s after process start", ProcessSeconds());
  }
  // The scene's shaders are compiled between frames, while the splash shows. The
  // compiler's scratch memory, freed by then, goes back to the system once they all are.
  if (!_warm && !_renderer.Warm()) {
    _warm = true;
    ReleaseFreeMemory();
  }
  if (!_renderer.ok()) {
    Logger::LogErrorAlways("Renderer: shaders failed to build (see the log)");
    ++_failures;
    _running = false;
  }
  if (wallStart >= kWarmUp) {
    if (_frames++ == 0) _cpuStart = cpuSeconds();
    _busy += clock() - wallStart;
  }
  // A stepped run may play its first second of game time in a blink: it counts too.
  if ((step ? now : wallStart) >= kWarmUp) {
    double& heaviest = _lastCost.load ? _heaviestLoadCpu : _heaviestCpu;
    heaviest = std::max(heaviest, threadCpuSeconds() - cpuStart);
    if (!_lastCost.load) _madeInPlay += _lastCost.made;
  }
  if (_scriptQuit || (_options.quitAfter && now >= *_options.quitAfter)) _running = false;
  return _running;
}

int AppLoop::Finish() {
  if (_finished) return _failures ? 1 : 0;
  _finished = true;
  _running = false;
  _fingers.CancelAll();
  background();  // closing the window, --quit-after or the script's quit: save first
  const long frames = _frames;
  const double cpu = frames ? cpuSeconds() - _cpuStart : 0;
  Logger::LogFormat("frames after warm-up: {0}, CPU per frame: {1:f3} ms, busy wall time per frame: {2:f3} ms", frames,
                    frames ? cpu * 1000 / double(frames) : 0.0, frames ? _busy * 1000 / double(frames) : 0.0);
  Logger::LogFormat("heaviest frame after warm-up, this thread's CPU: {0:f3} ms in play, {1:f3} ms loading a screen",
                    _heaviestCpu * 1000, _heaviestLoadCpu * 1000);
  Logger::LogFormat("glyphs and pictures made in frames of play after warm-up: {0}", _madeInPlay);
  if (_scriptFailed) return 2;
  for (const auto& shot : _shots) {
    Logger::LogErrorFormat("screenshot at {0} s not taken: the run ended first ({1})", shot.time, shot.file);
    ++_failures;
  }
  _shots.clear();
  return _failures ? 1 : 0;
}
