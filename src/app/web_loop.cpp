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

void frame(void* arg) {
  auto& loop = *static_cast<AppLoop*>(arg);
  if (loop.Frame()) return;
  const int rc = loop.Finish();
  Logger::LogFormat("web: the game loop ended with {0}", rc);
  emscripten_cancel_main_loop();
}

// The save goes to the browser's storage at once: a hidden page may never run again.
void suspend(AppLoop& loop) {
  loop.Suspend();
  EM_ASM({ if (Module.mwPersist) Module.mwPersist(); });
}

EM_BOOL visibility(int, const EmscriptenVisibilityChangeEvent* e, void* arg) {
  if (e->hidden) suspend(*static_cast<AppLoop*>(arg));
  return EM_FALSE;
}

const char* unload(int, const void*, void* arg) {
  suspend(*static_cast<AppLoop*>(arg));
  return nullptr;  // no "leave this page?" question
}

}  // namespace

void RunInBrowser(AppLoop& loop) {
  mw_web_audio_hooks();
  emscripten_set_visibilitychange_callback(&loop, EM_FALSE, visibility);
  emscripten_set_beforeunload_callback(&loop, unload);
  // 0 frames per second: the browser's animation frame paces the loop.
  emscripten_set_main_loop_arg(frame, &loop, 0, EM_TRUE);
  std::abort();  // not reached: the call above unwinds to the browser
}
