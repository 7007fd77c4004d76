#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/app_host.h"
#include "harness/app_options.h"
#include "render/draw_list.h"
#include "desktop/finger_router.h"
#include "harness/input_script.h"
#include "desktop/mute_keeper.h"
#include "desktop/safe_insets.h"
#include "desktop/desktop_keys.h"

class Window;
class Renderer;
class PanelLayer;
union SDL_Event;

// The desktop frame loop: SDL events and the input script become fingers and keys,
// the host steps and is drawn, screenshots are taken when due, and the loop ends on
// quit, at --quit-after, or when the script says so. With --frame-step every frame is
// that much game time and the loop runs unpaced, so a seeded run repeats exactly.
class AppLoop {
 public:
  AppLoop(Window& window, Renderer& renderer, AppHost& host, const AppOptions& options, InputScript script,
          PanelLayer* panel = nullptr, bool startMuted = false);
  // Returns the process exit code: 2 when a script line could not be played (a click on
  // a missing or disabled widget), 1 when a screenshot could not be saved or the game
  // failed to start, else 0.
  int Run();
  bool muted() const { return _mute.muted(); }
  // Runs after the game's own save whenever the app goes to the background or quits.
  void OnBackground(std::function<void()> save) { _onBackground = std::move(save); }
  // Runs in the frame the player's sound choice changed (the settings' sound button, the
  // M key, the developer switch), so it is remembered at once.
  void OnMuteChanged(std::function<void()> save) { _onMuteChanged = std::move(save); }
  // The game cannot go on (its screen did not load): the exit code says so, and a run
  // driven by a script ends now instead of playing its input into the splash.
  void Fail();
  // A file the user asked for (--url-log) could not be written: the run ends now, exit 1.
  void Abort();

  // Run() in pieces, for a host that owns the loop itself (a browser calls back once per
  // frame and the call must return): Frame() until it answers false, then Finish() once.
  bool Frame();
  int Finish();
  // The app is put away (a phone's home button, a hidden browser tab): held fingers are
  // cancelled and the game saves, as it may be ended without another word.
  void Suspend();
  // What a notch or home indicator covers, in window units (CSS pixels in a browser);
  // the safe area the game lays out in follows from the next frame on.
  void SetInsets(const ScreenInsets& windowUnits) { _insets = windowUnits; }
  // A phone's back gesture or button: what Escape does.
  void Back() { key({"Escape", false, false}); }
  // Touches the system took over (a call, a system gesture): every held finger is
  // taken away without a release, so no aim fires.
  void CancelTouches() { _fingers.CancelAll(); }
  // Wall seconds the last frame spent in the game and the scene's collection, on text
  // (rasterising, measuring and uploading labels), and in the rest of the drawing (the
  // GL calls, with whatever the driver makes them wait). `load`: the frame built or
  // started a screen, a screen's load rather than a frame of play.
  struct FrameCost {
    double game = 0;
    double text = 0;
    double draw = 0;
    bool load = false;
    size_t made = 0;  // glyphs rasterised and pictures painted
  };
  FrameCost LastFrameCost() const { return _lastCost; }

 private:
  enum class PointerPhase { Down, Move, Up };
  void handle(const SDL_Event& e);
  // A pointer in window drawable pixels, mapped into the portrait view.
  void pointer(PointerPhase phase, FingerRouter::Source src, int64_t id, glm::vec2 windowPx);
  void playScript(double now);
  void key(const KeyChord& chord);
  void unfocused();
  void background();
  bool click(const ScriptEvent& ev);
  void takeScreenshots(double now, int w, int h);
  void syncPanel();

  Window& _window;
  Renderer& _renderer;
  AppHost& _host;
  PanelLayer* _panel;
  std::function<void()> _onBackground;
  std::function<void()> _onMuteChanged;
  const AppOptions& _options;
  ScriptPlayer _script;
  FingerRouter _fingers;
  MuteKeeper _mute;
  bool _mutedSaved = false;  // the choice as last handed to _onMuteChanged (or at start)
  std::vector<ScreenshotRequest> _shots;
  bool _running = true;
  bool _scriptQuit = false;
  bool _drawn = false;  // the first frame has been shown
  bool _warm = false;   // every render pass is built
  bool _scriptFailed = false;
  bool _panelShown = false;
  // A scripted click's release, sent a frame after its press as a finger would.
  std::optional<glm::vec2> _clickRelease;
  int _failures = 0;
  // Timing of the frames so far; statistics leave out a warm-up.
  double clock() const;
  void pace() const;
  std::uint64_t _start = 0;
  double _freq = 1;
  long _frame = 0;
  double _frameStart = 0;
  double _last = 0;
  double _cpuStart = 0;
  double _busy = 0;
  long _frames = 0;
  bool _finished = false;
  DrawList _list;
  std::vector<UiDraw> _ahead;  // what a loading screen may show
  ScreenInsets _insets;
  FrameCost _lastCost;
  // After warm-up, this thread's CPU seconds in the heaviest frame of play and in the
  // heaviest screen load.
  double _heaviestCpu = 0;
  double _heaviestLoadCpu = 0;
  size_t _madeInPlay = 0;  // glyphs and pictures made in frames of play after warm-up
};
