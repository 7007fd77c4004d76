#pragma once
#include <string>
#include <string_view>
#include <vector>

// Timed input for end-to-end runs: "T down X Y", "T move X Y", "T up X Y", "T key NAME",
// "T click PATH", "T unfocus", "T quit", "T kill", with T in seconds since start, X, Y in
// window pixels and PATH the widget names from the current screen's canvas joined by '/'
// (the rest of the line, so names may hold spaces). "unfocus" is the window losing the
// keyboard focus, as when the player switches to another program; "kill" ends the process
// at once with SIGKILL, as a phone ends an app: nothing after it runs, nothing is saved.
// Blank lines and lines starting with '#' are skipped.
struct ScriptEvent {
  enum class Kind { Down, Move, Up, Key, Click, Unfocus, Quit, Kill };
  double time = 0;
  Kind kind = Kind::Quit;
  float x = 0;
  float y = 0;
  std::string key;   // Key: the key's name
  std::string path;  // Click: the widget's path
};

struct InputScript {
  std::vector<ScriptEvent> events;  // sorted by time, ties in file order
  std::vector<std::string> errors;  // "line N: ..." for every line that was skipped
};

InputScript ParseInputScript(std::string_view text);

// Hands out the events whose time has come, in order.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptEvent> events) : _events(std::move(events)) {}
  std::vector<ScriptEvent> Due(double now);
  // The next event whose time has come, or none; one at a time, so the caller can stop
  // handing out events in the middle of a frame (a click's release waits a frame).
  const ScriptEvent* Next(double now);
  bool Done() const { return _next >= _events.size(); }

 private:
  std::vector<ScriptEvent> _events;
  size_t _next = 0;
};
