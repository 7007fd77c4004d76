#include "app/web_loop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>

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

extern "C" EMSCRIPTEN_KEEPALIVE const char* mw_web_state(void* arg) { return static_cast<BrowserLoop*>(arg)->State(); }

void BrowserLoop::Frame() {
  const bool running = _loop.Frame();
  // The page's scripts (and tests) see when the game first showed itself, and can pace
  // their input by the game's frames.
  if (_frames++ == 0) EM_ASM({ Module.mwFirstFrame = performance.now(); });
  EM_ASM({ Module.mwFrames = $0; }, _frames);
  if (running) return;
  const int rc = _loop.Finish();
  Logger::LogFormat("web: the game loop ended with {0}", rc);
  emscripten_cancel_main_loop();
}

// The save goes to the browser's storage at once: a hidden page may never run again.
void BrowserLoop::Suspend() {
  _loop.Suspend();
  EM_ASM({ if (Module.mwPersist) Module.mwPersist(); });
}

const char* BrowserLoop::State() {
  _lastState = _dump ? _dump() : "{}";
  return _lastState.c_str();
}

void BrowserLoop::Run() {
  mw_web_audio_hooks();
  EM_ASM(
      {
        var loop = $0;
        Module.mwState = function() { return JSON.parse(UTF8ToString(Module._mw_web_state(loop))); };
      },
      this);
  emscripten_set_visibilitychange_callback(this, EM_FALSE, visibility);
  emscripten_set_beforeunload_callback(this, unload);
  // 0 frames per second: the browser's animation frame paces the loop.
  emscripten_set_main_loop_arg(frame, this, 0, EM_TRUE);
  std::abort();  // not reached: the call above unwinds to the browser
}
