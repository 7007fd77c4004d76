#include "app/web_loop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/app_loop.h"
#include "ground/logger.h"

// From the page's JS library: pulls in the helpers SDL's audio calls (resuming the
// audio context at the first touch, as browsers allow sound only after a gesture).
extern "C" void mw_web_audio_hooks();

namespace {

void frame(void* arg) { static_cast<BrowserLoop*>(arg)->Frame(); }

EM_BOOL visibility(int, const EmscriptenVisibilityChangeEvent* e, void* arg) {
  if (e->hidden) static_cast<BrowserLoop*>(arg)->Suspend();
  return EM_FALSE;
}

const char* unload(int, const void*, void* arg) {
  static_cast<BrowserLoop*>(arg)->Suspend();
  return nullptr;  // no "leave this page?" question
}

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE const char* mw_web_state(void* arg) { return static_cast<BrowserLoop*>(arg)->State(); }
EMSCRIPTEN_KEEPALIVE const char* mw_web_widget_box(void* arg, const char* path) {
  return static_cast<BrowserLoop*>(arg)->WidgetBox(path);
}
EMSCRIPTEN_KEEPALIVE void mw_web_insets(void* arg, float top, float right, float bottom, float left) {
  static_cast<BrowserLoop*>(arg)->SetInsets({top, right, bottom, left});
}
EMSCRIPTEN_KEEPALIVE void mw_web_back(void* arg) { static_cast<BrowserLoop*>(arg)->Back(); }
EMSCRIPTEN_KEEPALIVE void mw_web_cancel_touches(void* arg) { static_cast<BrowserLoop*>(arg)->CancelTouches(); }
EMSCRIPTEN_KEEPALIVE const char* mw_web_frame_cost(void* arg) { return static_cast<BrowserLoop*>(arg)->TakeFrameCost(); }
}

void BrowserLoop::Frame() {
  // Our own code's share of the frame: the game and the scene's collection, and the GL
  // calls handed to the browser (drawn in its GPU process, which they wait for when its
  // queue is full: the draw part is an upper bound).
  const double start = emscripten_get_now();
  const bool running = _loop.Frame();
  const double total = emscripten_get_now() - start;
  const AppLoop::FrameCost cost = _loop.LastFrameCost();
  Costs& costs = cost.load ? _loads : _play;
  costs.game.Add(cost.game * 1000);
  costs.text.Add(cost.text * 1000);
  costs.draw.Add(cost.draw * 1000);
  costs.own.Add((cost.game + cost.text) * 1000);
  costs.total.Add(total);
  costs.made += cost.made;
  // A screen's load shows in the browser's own trace of the frames, so that a benchmark
  // reading it can leave the loads out of the frames of play as this count does.
  if (cost.load) EM_ASM({ performance.mark('mergewall-load'); performance.clearMarks('mergewall-load'); });
  // The page's scripts (and tests) see when the game first showed itself, and can pace
  // their input by the game's frames. A benchmark that reads the browser's trace asks for
  // each frame's own work there too (Module.mwMarkFrames), to set it beside the frame's
  // CPU time.
  if (_frames++ == 0) EM_ASM({ Module.mwFirstFrame = performance.now(); });
  EM_ASM(
      {
        Module.mwFrames = $0;
        if (!Module.mwMarkFrames) return;
        var name = 'mergewall-own ' + $1;
        performance.mark(name);
        performance.clearMarks(name);
      },
      _frames, (cost.game + cost.text) * 1000);
  if (running) return;
  const int rc = _loop.Finish();
  Logger::LogFormat("web: the game loop ended with {0}", rc);
  emscripten_cancel_main_loop();
}

// The save goes to the browser's storage at once: a hidden page may never run again.
void BrowserLoop::Suspend() {
  _loop.Suspend();
  if (_keep) _keep();
}

const char* BrowserLoop::State() {
  _last = _dump ? _dump() : "{}";
  return _last.c_str();
}

const char* BrowserLoop::WidgetBox(const std::string& path) {
  _last = _box ? _box(path) : "null";
  return _last.c_str();
}

void BrowserLoop::SetInsets(const ScreenInsets& cssPixels) { _loop.SetInsets(cssPixels); }
void BrowserLoop::Back() { _loop.Back(); }
void BrowserLoop::CancelTouches() { _loop.CancelTouches(); }

namespace {

// {"mean", "p99", "max"} of the frames' figures (0 for none); p99 is the figure that 99 %
// of the frames stay at or under.
nlohmann::ordered_json summary(std::vector<double> ms) {
  if (ms.empty()) return {{"mean", 0}, {"p99", 0}, {"max", 0}};
  double sum = 0;
  for (const double v : ms) sum += v;
  const size_t at = (ms.size() * 99 + 99) / 100 - 1;
  std::nth_element(ms.begin(), ms.begin() + long(at), ms.end());
  const double p99 = ms[at];
  return {{"mean", sum / double(ms.size())}, {"p99", p99}, {"max", *std::max_element(ms.begin(), ms.end())}};
}

}  // namespace

const char* BrowserLoop::TakeFrameCost() {
  _last = nlohmann::ordered_json{{"frames", _play.total.ms.size()},
                         {"game", summary(_play.game.ms)},
                         {"text", summary(_play.text.ms)},
                         {"draw", summary(_play.draw.ms)},
                         {"own", summary(_play.own.ms)},
                         {"total", summary(_play.total.ms)},
                         {"made", _play.made},
                         {"loads", {{"frames", _loads.total.ms.size()}, {"own", summary(_loads.own.ms)},
                                    {"total", summary(_loads.total.ms)}}}}
              .dump();
  _play = _loads = Costs{};
  return _last.c_str();
}

void BrowserLoop::Run() {
  mw_web_audio_hooks();
  EM_ASM({ Module.mwHook($0); }, this);  // web/hooks.js
  emscripten_set_visibilitychange_callback(this, EM_FALSE, visibility);
  emscripten_set_beforeunload_callback(this, unload);
  // 0 frames per second: the browser's animation frame paces the loop.
  emscripten_set_main_loop_arg(frame, this, 0, EM_TRUE);
  std::abort();  // not reached: the call above unwinds to the browser
}
