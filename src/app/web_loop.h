#pragma once
#include <functional>
#include <string>

class AppLoop;

// Hands the frame loop to the browser: each animation frame runs one AppLoop::Frame(),
// and a page that is hidden or closed saves first, since a phone may end it unasked.
// `state` answers the page's Module.mwState() (the game's state as JSON text), which the
// browser tests read.
//
// Run() never returns, and only the frames of its callers stay alive while the browser
// calls back: so this object lives in main's frame, beside the loop it drives.
class BrowserLoop {
 public:
  BrowserLoop(AppLoop& loop, std::function<std::string()> state) : _loop(loop), _dump(std::move(state)) {}
  BrowserLoop(const BrowserLoop&) = delete;
  BrowserLoop& operator=(const BrowserLoop&) = delete;

  [[noreturn]] void Run();

  // For the browser's callbacks.
  void Frame();
  void Suspend();
  const char* State();

 private:
  AppLoop& _loop;
  std::function<std::string()> _dump;
  std::string _lastState;  // kept until the next call, while the page reads it
  long _frames = 0;
};
