// dialog-preview: the HUD with one dialog or layer open, in a real window, driven by
// the game's own options (--screenshot, --quit-after, --window, --data-dir, ...).
//
//   dialog-preview --show prop --lang zh --screenshot 1.5:prop-zh.png --quit-after 1.6
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_loop.h"
#include "harness/app_options.h"
#include "desktop/mixer_audio.h"
#include "render/renderer.h"
#include "harness/state_dump.h"
#include "render/text_rasterizer.h"
#include "desktop/url_launcher.h"
#include "desktop/window.h"
#include "app/world_host.h"
#include "engine/url_opener.h"
#include "engine/world.h"
#include "game/game_root.h"
#include "ground/logger.h"
#include "preview_screen.h"
#include "save/data_path.h"
#include "lang/lang_utils.h"

namespace {

// The codes of the text table's languages, space-separated.
std::string languageCodes() {
  std::string codes;
  for (const Language& language : kLanguages) codes += (codes.empty() ? "" : " ") + std::string(language.code);
  return codes;
}

int usage(const std::string& error) {
  std::fprintf(stderr,
               "dialog-preview: %s\n"
               "usage: dialog-preview --show NAME [--lang CODE] [game options]\n"
               "       dialog-preview --languages   (prints the language codes)\n"
               "  CODE: a language of the text table: %s\n"
               "  NAME: %s\n",
               error.c_str(), languageCodes().c_str(), PreviewScreen::kShows);
  return 2;
}

// A script that cannot be read, or holds a line we do not understand, stops the run.
bool readScript(const std::string& file, InputScript& script) {
  // No script was asked for: that is success, and the caller's script stays empty.
  if (file.empty()) return true;
  std::ifstream in(file);
  if (!in) return false;
  std::stringstream text;
  text << in.rdbuf();
  script = ParseInputScript(text.str());
  // Every bad line is printed before the run is refused, so one attempt shows them all.
  for (const auto& err : script.errors) std::fprintf(stderr, "dialog-preview: --script %s: %s\n", file.c_str(), err.c_str());
  return script.errors.empty();
}

bool knownLanguage(const std::string& code) {
  for (const Language& language : kLanguages)
    if (language.code == code) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::string show, lang = "en";
  std::vector<std::string> rest;
  if (argc == 2 && std::string(argv[1]) == "--languages") {
    std::printf("%s\n", languageCodes().c_str());
    return 0;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--show" || a == "--lang") && i + 1 < argc) {
      (a == "--show" ? show : lang) = argv[++i];
    } else {
      rest.push_back(a);
    }
  }
  if (!PreviewScreen::Known(show)) return usage("--show wants a dialog name, got \"" + show + "\"");
  if (!knownLanguage(lang)) return usage("--lang wants a language code of the text table, got \"" + lang + "\"");
  const ParsedOptions parsed = ParseOptions(rest);
  if (!parsed.ok()) return usage(parsed.error);
  const AppOptions& opt = parsed.options;
  Logger::isOn(true);
  if (!opt.dataDir.empty() && !SetPersistentDataPath(opt.dataDir)) return usage("cannot use --data-dir");
  InputScript script;
  if (!readScript(opt.scriptFile, script)) return usage("--script: cannot use " + opt.scriptFile);
  if (const std::string problem = OutputFilesProblem(opt); !problem.empty()) return usage(problem);
  LangUtils::SetLanguageSource([device = languageOfLocale(lang)] { return device; });

  Window window("mergewall dialogs", opt.windowWidth, opt.windowHeight);
  if (!window.ok()) {
    std::fprintf(stderr, "dialog-preview: %s\n", window.error().c_str());
    return 1;
  }
  TextRasterizer text;
  Renderer renderer(text);
  if (!renderer.ok()) return 1;
  const std::string res = opt.resDir.empty() ? MERGEWALL_DEFAULT_RES_DIR : opt.resDir;
  eng::World world(std::make_unique<MixerAudio>(res), std::make_unique<SystemRandom>(1));
  world.touch.SetHasTouchScreen(false);
  AppLoop* running = nullptr;  // an output that fails ends the loop below
  // A preview opens no browser: addresses are recorded, or written to --url-log.
  if (opt.urlLogFile.empty()) {
    world.SetUrlOpener(std::make_unique<eng::RecordingUrlOpener>());
  } else {
    std::string error;
    CheckedUrlOpener::Launch log = UrlLogLauncher(opt.urlLogFile, error, [&running](const std::string& why) {
      std::fprintf(stderr, "dialog-preview: --url-log: %s\n", why.c_str());
      if (running) running->Abort();
    });
    if (!log) return usage("--url-log: " + error);
    world.SetUrlOpener(std::make_unique<CheckedUrlOpener>(std::move(log)));
  }
  // --ads shows the dialogs as a build with an advert network has them.
  game::WireServices(world, opt.ads);
  world.screens.Register(PreviewScreen::kName,
                         [show](eng::World& w) { return std::make_unique<PreviewScreen>(w, show); });
  WorldHost host(world);
  world.screens.Load(PreviewScreen::kName);
  AppLoop loop(window, renderer, host, opt, script);
  running = &loop;
  int rc = loop.Run();
  if (!opt.dumpStateFile.empty()) {
    std::string error;
    if (!WriteStateDump(world, opt.dumpStateFile, error)) {
      std::fprintf(stderr, "dialog-preview: --dump-state: %s\n", error.c_str());
      if (rc == 0) rc = 1;
    }
  }
  game::Teardown(world);
  return rc;
}
