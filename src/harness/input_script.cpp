#include "harness/input_script.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

// A line's words, split at blanks (no streams: the browser build's download would carry
// the C++ library's locales for them). `rest` is what follows the words taken so far.
class Words {
 public:
  explicit Words(std::string_view line) : _rest(line) {}
  bool next(std::string& word) {
    const auto first = _rest.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return false;
    _rest.remove_prefix(first);
    const auto end = std::min(_rest.find_first_of(" \t\r"), _rest.size());
    word = std::string(_rest.substr(0, end));
    _rest.remove_prefix(end);
    return true;
  }
  std::string_view rest() const { return _rest; }

 private:
  std::string_view _rest;
};

// A time in seconds: a whole word read as a number.
bool seconds(Words& in, double& out) {
  std::string word;
  if (!in.next(word)) return false;
  char* end = nullptr;
  out = std::strtod(word.c_str(), &end);
  return end != word.c_str() && *end == '\0';
}

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// A window coordinate: a finite number. Says which of the two ways it is not.
bool coordinate(const std::string& text, float& out, std::string& why) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0') {
    why = "X and Y must be numbers, got \"" + text + "\"";
    return false;
  }
  if (!std::isfinite(v) || std::fabs(v) > 1e6) {
    why = "X and Y must be finite pixel positions, got \"" + text + "\"";
    return false;
  }
  out = float(v);
  return true;
}

bool parseLine(const std::string& line, ScriptEvent& ev, std::string& why) {
  Words in(line);
  std::string verb;
  if (!seconds(in, ev.time) || !std::isfinite(ev.time) || ev.time < 0) {
    why = "expected a time in seconds >= 0 first";
    return false;
  }
  if (!in.next(verb)) {
    why = "expected down, move, up, key, click, unfocus, quit or kill after the time";
    return false;
  }
  if (verb == "down" || verb == "move" || verb == "up") {
    ev.kind = verb == "down" ? ScriptEvent::Kind::Down
              : verb == "move" ? ScriptEvent::Kind::Move
                               : ScriptEvent::Kind::Up;
    std::string x, y;
    if (!in.next(x) || !in.next(y)) {
      why = "\"" + verb + "\" needs X and Y";
      return false;
    }
    if (!coordinate(x, ev.x, why) || !coordinate(y, ev.y, why)) {
      why = "\"" + verb + "\": " + why;
      return false;
    }
  } else if (verb == "key") {
    ev.kind = ScriptEvent::Kind::Key;
    if (!in.next(ev.key)) {
      why = "\"key\" needs a key name";
      return false;
    }
  } else if (verb == "click") {
    ev.kind = ScriptEvent::Kind::Click;
    ev.path = trimmed(std::string(in.rest()));
    if (ev.path.empty()) {
      why = "\"click\" needs a widget path";
      return false;
    }
    return true;
  } else if (verb == "quit") {
    ev.kind = ScriptEvent::Kind::Quit;
  } else if (verb == "unfocus") {
    ev.kind = ScriptEvent::Kind::Unfocus;
  } else if (verb == "kill") {
    ev.kind = ScriptEvent::Kind::Kill;
  } else {
    why = "unknown event \"" + verb + "\"";
    return false;
  }
  std::string extra;
  if (in.next(extra)) {
    why = "unexpected \"" + extra + "\" at the end";
    return false;
  }
  return true;
}

}  // namespace

InputScript ParseInputScript(std::string_view text) {
  InputScript script;
  for (int number = 1; !text.empty(); ++number) {
    const auto end = std::min(text.find('\n'), text.size());
    const std::string line(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    ScriptEvent ev;
    std::string why;
    if (parseLine(line, ev, why))
      script.events.push_back(std::move(ev));
    else
      script.errors.push_back("line " + std::to_string(number) + ": " + why);
  }
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
  return script;
}

std::vector<ScriptEvent> ScriptPlayer::Due(double now) {
  std::vector<ScriptEvent> due;
  while (const ScriptEvent* ev = Next(now)) due.push_back(*ev);
  return due;
}

const ScriptEvent* ScriptPlayer::Next(double now) {
  if (_next >= _events.size() || _events[_next].time > now) return nullptr;
  return &_events[_next++];
}
