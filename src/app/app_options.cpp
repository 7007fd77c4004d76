#include "app/app_options.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// One frame of a second is already a slide show; more would skip whole animations.
constexpr double kMaxFrameStep = 1.0;

bool toDouble(const std::string& s, double& out) {
  const char* end = s.data() + s.size();
#ifdef __EMSCRIPTEN__
  // The browser's C++ library has no from_chars for floats; its locale is always "C".
  if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
  char* p = nullptr;
  out = std::strtod(s.c_str(), &p);
  return p == end && std::isfinite(out);
#else
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
#endif
}

// Takes the whole string or nothing: "540px" stops at the p, so p != end and the answer is false.
// from_chars also refuses an empty string, leading spaces, a plus sign, a minus sign for an
// unsigned T, and a number too large for T. `out` may already hold the leading digits when this
// returns false, so callers must not use it then.
template <class T>
bool toInt(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

// "540x960": both sides between 64 and 8192 pixels.
bool parseWindow(const std::string& s, int& w, int& h) {
  // Splits at the first x, so "540x960x2" leaves "960x2" as the height, which toInt refuses.
  const auto x = s.find('x');
  if (x == std::string::npos) return false;
  if (!toInt(s.substr(0, x), w) || !toInt(s.substr(x + 1), h)) return false;
  return w >= 64 && h >= 64 && w <= 8192 && h <= 8192;
}

// "2.5:shot.png"
bool parseShot(const std::string& s, ScreenshotRequest& shot) {
  // The first colon ends the time, so the file name may hold colons itself: "2.5:C:/shot.png"
  // gives 2.5 and "C:/shot.png". An empty name is refused.
  const auto colon = s.find(':');
  if (colon == std::string::npos || colon + 1 >= s.size()) return false;
  if (!toDouble(s.substr(0, colon), shot.time) || shot.time < 0) return false;
  shot.file = s.substr(colon + 1);
  return true;
}

}  // namespace

std::string UsageText() {
  return "usage: mergewall [options]\n"
         "  --help                 show this text\n"
         "  --version              print the version and exit\n"
         "  --data-dir DIR         keep saved games in DIR\n"
         "  --res-dir DIR          read sounds and other resources from DIR\n"
         "  --seed N               fix every random draw (N >= 0)\n"
         "  --window WxH           window size in pixels (default 540x960)\n"
         "  --script FILE          timed input, one event a line:\n"
         "                         T down X Y | T move X Y | T up X Y | T key NAME |\n"
         "                         T click PATH | T quit (T seconds since start, X Y window\n"
         "                         pixels); click presses, and a frame later releases, the\n"
         "                         centre of the current screen's widget at PATH (names\n"
         "                         joined by '/'); a missing, hidden, disabled or covered\n"
         "                         widget stops the run with exit code 2\n"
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
         "  --gallery              show the block gallery instead of the game\n";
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
    } else if (a == "--data-dir" || a == "--res-dir" || a == "--seed" || a == "--window" ||
               a == "--script" || a == "--screenshot" || a == "--quit-after" || a == "--url-log" ||
               a == "--frame-step" || a == "--dump-state") {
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
      } else if (a == "--dump-state") {
        o.dumpStateFile = v;
      } else if (a == "--frame-step") {
        double s = 0;
        if (!toDouble(v, s) || s <= 0 || s > kMaxFrameStep)
          return fail("--frame-step wants seconds above 0 and at most 1, got \"" + v + "\"");
        o.frameStep = s;
      } else if (a == "--seed") {
        unsigned s = 0;
        if (!toInt(v, s)) return fail("--seed wants a whole number >= 0, got \"" + v + "\"");
        o.seed = s;
      } else if (a == "--window") {
        if (!parseWindow(v, o.windowWidth, o.windowHeight))
          return fail("--window wants WxH with sides 64 to 8192, got \"" + v + "\"");
      } else if (a == "--screenshot") {
        ScreenshotRequest shot;
        if (!parseShot(v, shot)) return fail("--screenshot wants T:FILE.png, got \"" + v + "\"");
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
