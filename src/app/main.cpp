#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/app_loop.h"
#include "app/app_options.h"
#include "app/font_locator.h"
#include "app/gallery_panel.h"
#include "app/imgui_layer.h"
#include "app/mixer_audio.h"
#include "app/renderer.h"
#include "app/state_dump.h"
#include "app/test_ui_view.h"
#include "app/text_rasterizer.h"
#include "app/url_launcher.h"
#ifdef __EMSCRIPTEN__
#include "app/web_loop.h"
#endif
#include "app/window.h"
#include "app/world_host.h"
#include "debug/test.h"
#include "engine/world.h"
#include "game/game_root.h"
#include "game/gallery_screen.h"
#include "game/game_screen.h"
#include "ground/logger.h"
#include "panel/test_ui.h"
#include "save/data_path.h"

namespace {

// A script drives tests: one that cannot be read, or holds a line we do not
// understand, stops the run instead of playing something other than was asked.
std::optional<InputScript> readScript(const std::string& file) {
  if (file.empty()) return InputScript{};
  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "mergewall: --script: cannot read %s\n", file.c_str());
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  InputScript script = ParseInputScript(text.str());
  for (const auto& err : script.errors) std::fprintf(stderr, "mergewall: --script %s: %s\n", file.c_str(), err.c_str());
  if (!script.errors.empty()) return std::nullopt;
  return script;
}

}  // namespace

int main(int argc, char** argv) {
  const ParsedOptions parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok()) {
    std::fprintf(stderr, "mergewall: %s\n%s", parsed.error.c_str(), UsageText().c_str());
    return 2;
  }
  const AppOptions& opt = parsed.options;
  if (opt.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (opt.version) {
    std::printf("mergewall %s\n", MERGEWALL_VERSION);
    return 0;
  }
  // On until the start-up screen sets it from the platform's debug flag, so problems
  // found while starting (no display, no font, no audio) are seen.
  Logger::isOn(true);
  if (!opt.dataDir.empty() && !SetPersistentDataPath(opt.dataDir)) {
    std::fprintf(stderr, "mergewall: cannot use --data-dir %s\n", opt.dataDir.c_str());
    return 2;
  }
  const std::optional<InputScript> script = readScript(opt.scriptFile);
  if (!script) return 2;
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  Window window("mergewall", opt.windowWidth, opt.windowHeight);
  if (!window.ok()) {
    std::fprintf(stderr, "mergewall: %s\n", window.error().c_str());
    return 1;
  }
  TextRasterizer text;  // without a font it logs which package to install; labels stay blank
  Renderer renderer(text);
  if (!renderer.ok()) {
    std::fprintf(stderr, "mergewall: shaders failed to build (see the log)\n");
    return 1;
  }
  const std::string res = opt.resDir.empty() ? MERGEWALL_DEFAULT_RES_DIR : opt.resDir;
  auto random = opt.seed ? std::make_unique<SystemRandom>(*opt.seed) : std::make_unique<SystemRandom>();
  eng::World world(std::make_unique<MixerAudio>(res), std::move(random));
  // The finger router drops the events SDL copies from one kind to the other, so on the
  // desktop a mouse gesture is always a real one: the mouse stays a finger (and can press
  // buttons) even where a touch screen is present and the input manager turns the
  // touch library's mouse input off.
  world.touch.SetHasTouchScreen(false);
  // A scripted run never starts a browser: its addresses are only logged, or recorded
  // with --url-log.
  if (opt.urlLogFile.empty()) {
    if (opt.scriptFile.empty()) world.SetUrlOpener(std::make_unique<CheckedUrlOpener>(XdgOpenLauncher()));
  } else {
    CheckedUrlOpener::Launch log = UrlLogLauncher(opt.urlLogFile);
    if (!log) {
      std::fprintf(stderr, "mergewall: --url-log: cannot write %s\n", opt.urlLogFile.c_str());
      return 2;
    }
    world.SetUrlOpener(std::make_unique<CheckedUrlOpener>(std::move(log)));
  }
  game::WireServices(world);
  game::RegisterScreens(world);
  WorldHost host(world);
  world.screens.Load(opt.gallery ? GalleryScreen::kName : GameScreen::kName);
  // Only builds with debug features carry the developer panel: elsewhere F1 reaches a
  // screen that has none, and no ImGui code runs.
  std::unique_ptr<ImGuiLayer> panel;
  if (Test::isOn()) {
    panel = std::make_unique<ImGuiLayer>(window);
    panel->UseFont(FindChineseFont(), 18, TestUITexts());
    panel->SetShown([&world] {
      const TestUI* ui = CurrentDebugPanel(world);
      return ui && (ui->PanelVisible() || ui->AdjustVisible());
    });
    panel->SetPanel([&world] {
      TestUI* ui = CurrentDebugPanel(world);
      if (!ui) return;
      DrawTestUI(*ui);
      auto* g = dynamic_cast<GalleryScreen*>(world.screens.Current());
      if (g && ui->PanelVisible()) DrawGalleryPanel(*g);
    });
  }
  AppLoop loop(window, renderer, host, opt, *script, panel.get());
#ifdef __EMSCRIPTEN__
  // The browser calls each frame; this never comes back.
  BrowserLoop browser(loop, [&world] { return DumpState(world).dump(); });
  browser.Run();
#endif
  int rc = loop.Run();
  // After the loop's last save, before the screens go: the state a test checks.
  if (!opt.dumpStateFile.empty()) {
    std::string error;
    if (!WriteStateDump(world, opt.dumpStateFile, error)) {
      std::fprintf(stderr, "mergewall: --dump-state: %s\n", error.c_str());
      if (rc == 0) rc = 1;
    }
  }
  game::Teardown(world);
  return rc;
}
