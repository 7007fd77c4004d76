#pragma once
#include <functional>
#include <string>
#include <vector>

#include "desktop/safe_insets.h"

class AppLoop;

// Hands the frame loop to the browser: each animation frame runs one AppLoop::Frame(),
// and a page that is hidden or closed saves first, since a phone may end it unasked.
// `state` answers the page's Module.mwState() (the game's state as JSON text), which the
// browser tests read; `box` answers Module.mwWidgetBox(path) (a widget's rectangle as
// JSON, "null" when it is not shown); `keep` makes what was saved last at once (the
// browser's storage copies the saves folder), for a hidden page.
//
// Run() never returns, and only the frames of its callers stay alive while the browser
// calls back: so this object lives in main's frame, beside the loop it drives.
class BrowserLoop {
 public:
  using StateText = std::function<std::string()>;
  using BoxText = std::function<std::string(const std::string& path)>;
  BrowserLoop(AppLoop& loop, StateText state, BoxText box, std::function<void()> keep)
      : _loop(loop), _dump(std::move(state)), _box(std::move(box)), _keep(std::move(keep)) {}
  BrowserLoop(const BrowserLoop&) = delete;
  BrowserLoop& operator=(const BrowserLoop&) = delete;

  [[noreturn]] void Run();

  // For the browser's callbacks.
  void Frame();
  void Suspend();
  const char* State();
  const char* WidgetBox(const std::string& path);
  void SetInsets(const ScreenInsets& cssPixels);
  void Back();
  void CancelTouches();
  // Our code's time per frame since the last call, in ms as JSON, and a fresh count from
  // here: {"frames", "game", "text", "draw", "own", "total", "made", "loads"}, each part
  // {"mean", "p99", "max"}: the game with the scene's collection, text (rasterising,
  // measuring and uploading labels, painting and uploading pictures), the other GL calls,
  // our own work (game and text) and the whole frame; "made", the glyphs rasterised and
  // pictures painted in those frames (a screen's load makes them ahead). Frames that load
  // a screen are left out of those and counted in "loads": {"frames", "own", "total"}.
  const char* TakeFrameCost();

 private:
  AppLoop& _loop;
  StateText _dump;
  BoxText _box;
  std::function<void()> _keep;
  std::string _last;  // kept until the next call, while the page reads it
  long _frames = 0;
  // Every frame's figure since the last report, for its percentiles.
  struct Tally {
    std::vector<double> ms;
    void Add(double v) { ms.push_back(v); }
  };
  struct Costs {
    Tally game, text, draw, own, total;
    size_t made = 0;  // glyphs rasterised and pictures painted
  };
  Costs _play, _loads;
};
