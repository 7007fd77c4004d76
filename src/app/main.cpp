#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <optional>

#include "render/app_icon.h"
#include "app/app_loop.h"
#include "harness/app_options.h"
#include "desktop/desktop_settings.h"
#include "desktop/font_locator.h"
#include "harness/gallery_panel.h"
#include "harness/imgui_layer.h"
#include "desktop/instance_lock.h"
#include "desktop/mixer_audio.h"
#include "render/renderer.h"
#include "desktop/start_checks.h"
#include "desktop/resource_dir.h"
#include "harness/state_dump.h"
#include "harness/test_ui_view.h"
#include "render/text_rasterizer.h"
#include "desktop/url_launcher.h"
#ifdef __EMSCRIPTEN__
#include "browser/browser_platform.h"
#include "browser/web_clips.h"
#include "app/web_loop.h"
#include "browser/web_storage.h"
#endif
#include "save/storage.h"
#include "desktop/window.h"
#include "app/world_host.h"
#include "debug/test.h"
#include "engine/world.h"
#include "game/game_root.h"
#include "game/gallery_screen.h"
#include "game/menu.h"
#include "ground/error_log.h"
#include "ground/logger.h"
#include "lang/lang_utils.h"
#include "panel/test_ui.h"
#include "save/data_path.h"
#include "platform/build_config.h"
#include "platform/platform_helper.h"

namespace {

// A script drives tests: one that cannot be read, or holds a line we do not
// understand, stops the run instead of playing something other than was asked.
std::optional<InputScript> readScript(const std::string& file) {
  if (file.empty()) return InputScript{};
  std::string error;
  const std::optional<std::string> text = ReadSmallFile(file, kMaxScriptBytes, error);
  if (!text) {
    std::fprintf(stderr, "mergewall: --script: %s\n", error.c_str());
    return std::nullopt;
  }
  InputScript script = ParseInputScript(*text);
  for (const auto& err : script.errors) std::fprintf(stderr, "mergewall: --script %s: %s\n", file.c_str(), err.c_str());
  if (!script.errors.empty()) return std::nullopt;
  return script;
}

// The folders named on the command line, checked before anything is read or written.
bool checkFolders(const AppOptions& opt) {
  std::string error;
  if (!opt.dataDir.empty() && !CheckDataFolder(opt.dataDir, error)) {
    std::fprintf(stderr, "mergewall: --data-dir: %s\n", error.c_str());
    return false;
  }
  if (!opt.resDir.empty() && !CheckResourceFolder(opt.resDir, error)) {
    std::fprintf(stderr, "mergewall: --res-dir: %s\n", error.c_str());
    return false;
  }
  return true;
}

// Held until the process ends; the default data folder is made here when missing.
std::optional<InstanceLock> lockDataFolder(const AppOptions& opt) {
  const std::filesystem::path dir = PersistentDataPath();
  std::string error;
  if (opt.dataDir.empty() && !CheckDataFolder(dir, error)) {
    std::fprintf(stderr, "mergewall: the data folder: %s\n", error.c_str());
    return std::nullopt;
  }
  std::optional<InstanceLock> lock = InstanceLock::Take(dir, error);
  if (!lock) std::fprintf(stderr, "mergewall: %s\n", error.c_str());
  return lock;
}

// Errors also go to a small file in the data folder that a player can send; the game
// runs on without it.
void keepErrorLog() {
#ifndef __EMSCRIPTEN__
  constexpr std::size_t kLogBytesMax = 256 * 1024;
  std::string error;
  if (!KeepErrorLog(PersistentDataPath() / "mergewall.log", kLogBytesMax, error))
    Logger::LogErrorFormat("mergewall: the log file is not kept ({0}); errors go to standard error only", error);
#endif
}

// The developer panel's view over the screens' panels, drawn with ImGui. Only builds with
// debug features carry it: elsewhere F1 reaches a screen that has none, and no ImGui code
// runs. The switch is known at compile time, so such a build links none of ImGui or the
// panel either (a phone downloads less).
std::unique_ptr<PanelLayer> makePanelLayer(Window& window, eng::World& world, const std::string& font) {
  if constexpr (!build_config::debugFeatures) {
    return nullptr;
  } else {
    if (!Test::isOn()) return nullptr;
    auto imgui = std::make_unique<ImGuiLayer>(window);
    imgui->UseFont(font, 18, TestUITexts());
    imgui->SetShown([&world] {
      const TestUI* ui = CurrentDebugPanel(world);
      return ui && (ui->PanelVisible() || ui->AdjustVisible());
    });
    imgui->SetPanel([&world] {
      TestUI* ui = CurrentDebugPanel(world);
      if (!ui) return;
      DrawTestUI(*ui);
      auto* g = dynamic_cast<GalleryScreen*>(world.screens.Current());
      if (g && ui->PanelVisible()) DrawGalleryPanel(*g);
    });
    return imgui;
  }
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
  if (!checkFolders(opt)) return 2;
  if (!opt.dataDir.empty() && !SetPersistentDataPath(opt.dataDir)) {
    std::fprintf(stderr, "mergewall: cannot use --data-dir %s\n", opt.dataDir.c_str());
    return 2;
  }
  const std::optional<InputScript> script = readScript(opt.scriptFile);
  if (!script) return 2;
  if (const std::string problem = OutputFilesProblem(opt); !problem.empty()) {
    std::fprintf(stderr, "mergewall: %s\n", problem.c_str());
    return 2;
  }
  const std::optional<InstanceLock> lock = lockDataFolder(opt);
  if (!lock) return 1;
  keepErrorLog();
#ifdef __EMSCRIPTEN__
  // The records live in the browser's store, which the page copies to its storage; chosen
  // before any store is loaded.
  std::unique_ptr<BrowserStorage> pageStorage = OpenPageStorage();
  BrowserStorage& browserStorage = *pageStorage;
  UseProcessStorage(std::move(pageStorage));
  // The page reports what a notch covers; the layout keeps clear of it.
  external::PlatformHelper::instance().UsePlatform(
      std::make_unique<external::BrowserPlatform>(external::PlatformHelper::instance().display()));
#endif
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The font search reads fontconfig's cache, a few milliseconds that can pass while
  // the window and GL start (the GL driver's loading is most of the time to the first frame).
#ifdef __EMSCRIPTEN__
  constexpr std::launch kFontSearch = std::launch::deferred;  // the browser build has no threads
#else
  constexpr std::launch kFontSearch = std::launch::async;
#endif
  // The language is read here, on this thread: the one for the life of the process.
  std::future<std::string> fontFile =
      std::async(kFontSearch, FindFont, std::string(LangUtils::language().fontLang));
  const std::filesystem::path settingsFile = DesktopSettingsFile(opt.dataDir);
  DesktopSettings settings = LoadDesktopSettings(settingsFile);
  Window::Request place;
  place.remembered = settings;
  if (opt.windowGiven) place.asked = DesktopSettings::Size{opt.windowWidth, opt.windowHeight};
  Window window("mergewall", place);
  if (!window.ok()) {
    std::fprintf(stderr, "mergewall: %s\n", window.error().c_str());
    return 1;
  }
  SetWindowIcon(window.sdl());
  const std::string font = fontFile.get();
  TextRasterizer text(font);  // without a font it logs which package to install; labels stay blank
  Renderer renderer(text);
  if (!renderer.ok()) {
    std::fprintf(stderr, "mergewall: shaders failed to build (see the log)\n");
    return 1;
  }
  const std::string res = FindResourceDir(opt.resDir);
  Logger::LogFormat("mergewall: resources from {0}", res);
  auto random = opt.seed ? std::make_unique<SystemRandom>(*opt.seed) : std::make_unique<SystemRandom>();
  auto audio = std::make_unique<MixerAudio>(res);
#ifdef __EMSCRIPTEN__
  MakeClipsInThePage(*audio);
#endif
  eng::World world(std::move(audio), std::move(random));
  // The finger router drops the events SDL copies from one kind to the other, so on the
  // desktop a mouse gesture is always a real one: the mouse stays a finger (and can press
  // buttons) even where a touch screen is present and the input manager turns the
  // touch library's mouse input off.
  world.touch.SetHasTouchScreen(false);
  // A scripted run never starts a browser: its addresses are only logged, or recorded
  // with --url-log.
  AppLoop* running = nullptr;  // a load or an output fails in a frame of the loop below
  if (opt.urlLogFile.empty()) {
    if (opt.scriptFile.empty()) world.SetUrlOpener(std::make_unique<CheckedUrlOpener>(XdgOpenLauncher()));
  } else {
    std::string error;
    CheckedUrlOpener::Launch log = UrlLogLauncher(opt.urlLogFile, error, [&running](const std::string& why) {
      std::fprintf(stderr, "mergewall: --url-log: %s\n", why.c_str());
      if (running) running->Abort();
    });
    if (!log) {
      std::fprintf(stderr, "mergewall: --url-log: %s\n", error.c_str());
      return 2;
    }
    world.SetUrlOpener(std::make_unique<CheckedUrlOpener>(std::move(log)));
  }
  game::WireServices(world, opt.ads);
  game::RegisterScreens(world, {opt.log, [&running](const std::string&) {
                                  if (running) running->Fail();
                                }});
  WorldHost host(world);
  world.screens.Load(opt.gallery ? GalleryScreen::kName : Menu::kName);
  const std::unique_ptr<PanelLayer> panel = makePanelLayer(window, world, font);
  AppLoop loop(window, renderer, host, opt, *script, panel.get(), settings.muted);
  // Saved with the game, so a run that is killed later still keeps them; a new sound
  // choice at once (a phone's page may be closed without another word).
  const auto saveSettings = [&] {
    window.Remember(settings);
    settings.muted = loop.muted();
    // Kept in a data folder that went away, they are not written: that would make the
    // folder again behind the player's back.
    std::string gone;
    if (!opt.dataDir.empty() && !ProcessStorage().FolderUnchanged(gone)) return;
    SaveDesktopSettings(settingsFile, settings);
  };
  loop.OnBackground(saveSettings);
  loop.OnMuteChanged(saveSettings);
  running = &loop;
#ifdef __EMSCRIPTEN__
  // The browser calls each frame; this never comes back.
  BrowserLoop browser(
      loop, [&world] { return DumpState(world).dump(); },
      [&host](const std::string& path) {
        const std::optional<eng::Rect> r = host.WidgetRect(path);
        if (!r) return std::string("null");
        return nlohmann::ordered_json{{"x", r->min.x}, {"y", r->min.y}, {"width", r->Size().x}, {"height", r->Size().y}}.dump();
      },
      [&browserStorage] { browserStorage.CopyNow(); });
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
