#include "harness/app_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

#include "desktop/desktop_settings.h"
#include "ground/numbers.h"
#include "ground/output_file.h"

namespace {

// One frame of a second is already a slide show; more would skip whole animations.
constexpr double kMaxFrameStep = 1.0;

bool toDouble(const std::string& s, double& out) {
  const std::optional<double> v = ParseDouble(s);
  if (!v || !std::isfinite(*v)) return false;
  out = *v;
  return true;
}

template <class T>
bool toInt(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

// "540x960": both sides between 64 and 8192 pixels.
bool parseWindow(const std::string& s, int& w, int& h) {
  const auto x = s.find('x');
  if (x == std::string::npos) return false;
  if (!toInt(s.substr(0, x), w) || !toInt(s.substr(x + 1), h)) return false;
  constexpr int kMin = DesktopSettings::kMinSide;
  return w >= kMin && h >= kMin && w <= 8192 && h <= 8192;
}

// "2.5:shot.png"
bool parseShot(const std::string& s, ScreenshotRequest& shot) {
  const auto colon = s.find(':');
  if (colon == std::string::npos || colon + 1 >= s.size()) return false;
  if (!toDouble(s.substr(0, colon), shot.time) || shot.time < 0) return false;
  shot.file = s.substr(colon + 1);
  return true;
}

// Screenshots are PNG only; a name promising another format would hold PNG bytes.
bool pngName(const std::string& file) {
  if (file.size() < 4) return false;
  std::string ext = file.substr(file.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".png";
}

bool adsReward(const std::string& v, DesktopAdsScript& script) {
  using R = DesktopAdsScript::Reward;
  script.reward = R::Earn;
  script.rewardFailLoads = 0;
  if (v == "earn") return true;
  if (v == "skip") script.reward = R::Skip;
  if (v == "fail-show") script.reward = R::FailShow;
  if (v == "skip" || v == "fail-show") return true;
  if (v == "fail-load") {
    script.rewardFailLoads = 1;
    return true;
  }
  int n = 0;
  if (v.starts_with("late:")) {
    if (!toInt(v.substr(5), n) || n < 0 || n > 10000) return false;
    script.reward = R::Late;
    script.lateRewardMs = n;
    return true;
  }
  if (!v.starts_with("fail-load:") || !toInt(v.substr(10), n) || n < 1 || n > 1000) return false;
  script.rewardFailLoads = n;
  return true;
}

bool adsInters(const std::string& v, DesktopAdsScript& script) {
  if (v != "show" && v != "fail-show") return false;
  script.inters = v == "show" ? DesktopAdsScript::Inters::Show : DesktopAdsScript::Inters::FailShow;
  return true;
}

bool adsLoad(const std::string& v, DesktopAdsScript& script) {
  double s = 0;
  if (!toDouble(v, s) || s < 0 || s > 600) return false;
  script.loadSeconds = s;
  return true;
}

// One "key=value" item of --ads into `script`; an error text, or empty.
std::string adsItem(const std::string& item, DesktopAdsScript& script) {
  const auto eq = item.find('=');
  if (eq == std::string::npos) return "\"" + item + "\" is not KEY=VALUE";
  const std::string key = item.substr(0, eq), v = item.substr(eq + 1);
  const std::string got = ", got \"" + v + "\"";
  if (key == "reward")
    return adsReward(v, script) ? "" : "reward wants earn, skip, fail-show, fail-load:N (N 1 to 1000) or late:MS (MS 0 to 10000)" + got;
  if (key == "inters") return adsInters(v, script) ? "" : "inters wants show or fail-show" + got;
  if (key == "load") return adsLoad(v, script) ? "" : "load wants seconds from 0 to 600" + got;
  return "unknown key \"" + key + "\" (reward, inters, load)";
}

}  // namespace

std::string ParseAdsScript(const std::string& text, DesktopAdsScript& script) {
  if (text.empty()) return "wants reward=..., inters=... or load=...";
  std::vector<std::string> seen;
  std::size_t start = 0;
  while (start <= text.size()) {
    const auto comma = std::min(text.find(',', start), text.size());
    const std::string item = text.substr(start, comma - start);
    const std::string key = item.substr(0, item.find('='));
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) return "\"" + key + "\" given twice";
    seen.push_back(key);
    if (std::string why = adsItem(item, script); !why.empty()) return why;
    start = comma + 1;
  }
  return "";
}

std::string UsageText() {
  return "usage: mergewall [options]\n"
         "  --help                 show this text\n"
         "  --version              print the version and exit\n"
         "  --data-dir DIR         keep saved games in DIR\n"
         "  --res-dir DIR          read sounds and other resources from DIR\n"
         "  --seed N               fix every random draw (0 <= N <= 4294967295)\n"
         "  --window WxH           window size in pixels (default 540x960)\n"
         "  --script FILE          timed input, one event a line:\n"
         "                         T down X Y | T move X Y | T up X Y | T key NAME |\n"
         "                         T click PATH | T unfocus | T quit | T kill (T seconds since start,\n"
         "                         X Y window pixels, NAME as SDL names keys, with Ctrl+ or\n"
         "                         Alt+ before it: Ctrl+Q); click presses, and a frame later\n"
         "                         releases, the centre of the current screen's widget at\n"
         "                         PATH (names joined by '/'); a missing, hidden, disabled or\n"
         "                         covered widget stops the run with exit code 2; unfocus\n"
         "                         takes the focus away, as switching to another program does;\n"
         "                         kill ends the process with SIGKILL (no save), as a phone may\n"
         "  --screenshot T:FILE    save a PNG of the frame at T seconds (repeatable)\n"
         "  --quit-after S         quit after S seconds\n"
         "  --frame-step S         every frame advances the game exactly S seconds (0 < S <= 1)\n"
         "                         and frames run unpaced: with --seed, a script gives the same\n"
         "                         frames and screenshots every run (script, screenshot and\n"
         "                         --quit-after times then count game time)\n"
         "  --dump-state FILE      at exit, write the game's state to FILE as one JSON object:\n"
         "                         screen, gameState, fireState, pauseCnt, timeScale,\n"
         "                         openDialogs, coin, score, scoreBest, props, fireQueue,\n"
         "                         grid (54 block types, row 0 first)\n"
         "  --url-log FILE         write web addresses the game opens to FILE, one a line,\n"
         "                         instead of opening them (only http and https are accepted)\n"
         "  --gallery              show the block gallery instead of the game\n"
         "  --log                  keep logging on after start-up (with start-up timings)\n"
         "  --ads ITEM[,ITEM...]   adverts through the desktop stand-in (and the debug\n"
         "                         switch that turns them off, off), with these outcomes:\n"
         "                         reward=earn|skip|fail-show|fail-load:N (the first N video\n"
         "                         loads fail)|late:MS (the reward reported MS after the\n"
         "                         close), inters=show|fail-show, load=SECONDS (how long\n"
         "                         a load takes, default 0.5); e.g. --ads reward=skip,load=0\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions r;
  AppOptions& o = r.options;
  auto fail = [&](std::string msg) {
    r.error = std::move(msg);
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    auto value = [&]() -> const std::string& { return args[++i]; };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--gallery") {
      o.gallery = true;
    } else if (a == "--log") {
      o.log = true;
    } else if (a == "--data-dir" || a == "--res-dir" || a == "--seed" || a == "--window" ||
               a == "--script" || a == "--screenshot" || a == "--quit-after" || a == "--url-log" ||
               a == "--frame-step" || a == "--dump-state" || a == "--ads") {
      if (!hasValue) return fail(a + " needs a value");
      const std::string& v = value();
      if (a == "--data-dir") {
        o.dataDir = v;
      } else if (a == "--res-dir") {
        o.resDir = v;
      } else if (a == "--script") {
        o.scriptFile = v;
      } else if (a == "--url-log") {
        o.urlLogFile = v;
      } else if (a == "--ads") {
        DesktopAdsScript script;
        if (std::string why = ParseAdsScript(v, script); !why.empty()) return fail("--ads: " + why);
        o.ads = script;
      } else if (a == "--dump-state") {
        o.dumpStateFile = v;
      } else if (a == "--frame-step") {
        double s = 0;
        if (!toDouble(v, s) || s <= 0 || s > kMaxFrameStep)
          return fail("--frame-step wants seconds above 0 and at most 1, got \"" + v + "\"");
        o.frameStep = s;
      } else if (a == "--seed") {
        unsigned s = 0;
        if (!toInt(v, s))
          return fail("--seed wants a whole number from 0 to " + std::to_string(std::numeric_limits<unsigned>::max()) +
                      ", got \"" + v + "\"");
        o.seed = s;
      } else if (a == "--window") {
        if (!parseWindow(v, o.windowWidth, o.windowHeight))
          return fail("--window wants WxH with sides 64 to 8192, got \"" + v + "\"");
        o.windowGiven = true;
      } else if (a == "--screenshot") {
        ScreenshotRequest shot;
        if (!parseShot(v, shot)) return fail("--screenshot wants T:FILE.png, got \"" + v + "\"");
        if (!pngName(shot.file))
          return fail("--screenshot writes PNG only: the file must end in .png, got \"" + shot.file + "\"");
        o.screenshots.push_back(shot);
      } else {
        double s = 0;
        if (!toDouble(v, s) || s < 0) return fail("--quit-after wants seconds >= 0, got \"" + v + "\"");
        o.quitAfter = s;
      }
    } else {
      return fail("unknown option \"" + a + "\"");
    }
  }
  return r;
}

std::string OutputFilesProblem(const AppOptions& o) {
  std::vector<std::pair<const char*, std::string>> files{{"--dump-state", o.dumpStateFile}, {"--url-log", o.urlLogFile}};
  for (const ScreenshotRequest& shot : o.screenshots) files.emplace_back("--screenshot", shot.file);
  for (const auto& [option, file] : files) {
    if (file.empty()) continue;
    if (std::string problem = OutputPathProblem(file); !problem.empty()) return std::string(option) + ": " + problem;
  }
  return "";
}
