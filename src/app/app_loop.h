#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>

#include "app/app_host.h"
#include "app/app_options.h"
#include "app/draw_list.h"
#include "app/finger_router.h"
#include "app/input_script.h"

class Window;
class Renderer;
class ImGuiLayer;
union SDL_Event;

// The desktop frame loop: SDL events and the input script become fingers and keys,
// the host steps and is drawn, screenshots are taken when due, and the loop ends on
// quit, at --quit-after, or when the script says so. With --frame-step every frame is
// that much game time and the loop runs unpaced, so a seeded run repeats exactly.
class AppLoop {
 public:
  AppLoop(Window& window, Renderer& renderer, AppHost& host, const AppOptions& options, InputScript script,
          ImGuiLayer* panel = nullptr);
  // Returns the process exit code: 2 when a script line could not be played (a click on
  // a missing or disabled widget), 1 when a screenshot could not be saved, else 0.
  int Run();

  // Run() in pieces, for a host that owns the loop itself (a browser calls back once per
  // frame and the call must return): Frame() until it answers false, then Finish() once.
  bool Frame();
  int Finish();
  // The app is put away (a phone's home button, a hidden browser tab): held fingers are
  // cancelled and the game saves, as it may be ended without another word.
  void Suspend();

 private:
  void handle(const SDL_Event& e);
  void playScript(double now);
  bool click(const ScriptEvent& ev);
  void takeScreenshots(double now, int w, int h);
  void syncPanel();

  Window& _window;
  Renderer& _renderer;
  AppHost& _host;
  ImGuiLayer* _panel;
  const AppOptions& _options;
  ScriptPlayer _script;
  FingerRouter _fingers;
  std::vector<ScreenshotRequest> _shots;
  bool _running = true;
  bool _scriptQuit = false;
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
};
