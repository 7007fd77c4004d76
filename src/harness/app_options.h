#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ads/desktop_ads_script.h"

// What the command line asks of one run of the desktop game.
struct ScreenshotRequest {
  double time = 0;   // seconds since start
  std::string file;  // PNG path
};

struct AppOptions {
  std::string dataDir;     // empty: the default persistent data directory
  std::string resDir;      // empty: the resource root compiled into the build
  std::optional<unsigned> seed;
  int windowWidth = 540;
  int windowHeight = 960;
  bool windowGiven = false;  // --window: overrides the remembered size
  std::string scriptFile;
  std::string urlLogFile;  // web addresses are written here instead of opened
  std::vector<ScreenshotRequest> screenshots;
  std::optional<double> quitAfter;  // seconds
  // --ads: the desktop stand-in network with these outcomes, the debug AdsOff switched off.
  std::optional<DesktopAdsScript> ads;
  std::optional<double> frameStep;  // seconds of game time per frame, unpaced
  std::string dumpStateFile;        // the game state as JSON at exit
  bool gallery = false;
  bool log = false;  // logging stays on after start-up (a release build turns it off)
  bool help = false;
  bool version = false;
};

// Either the options or a one-line error for the user (with the usage printed after it).
struct ParsedOptions {
  AppOptions options;
  std::string error;
  bool ok() const { return error.empty(); }
};

// "reward=skip,inters=fail-show,load=2": an empty `why` when it reads.
std::string ParseAdsScript(const std::string& text, DesktopAdsScript& script);
ParsedOptions ParseOptions(const std::vector<std::string>& args);
// The files the run is asked to write (--dump-state, --url-log, each --screenshot), looked
// at before any window: empty when each is new or a regular file, else the first that is
// not, with the option and the reason ("--dump-state: /dev/full is a device, ...").
std::string OutputFilesProblem(const AppOptions& options);
std::string UsageText();
