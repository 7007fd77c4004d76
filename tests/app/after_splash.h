#pragma once
// The binary starts on the splash; on counted frames (--frame-step) the game screen takes
// over at 1.9 s (0.1 s, the 1.5 s minimum, the fade-out). End-to-end scripts of the game
// are written from the game screen's start and moved on by this much.
#include <sstream>
#include <string>

inline constexpr float kGameFrom = 2.0f;

// The script with every line's time moved on by `by` seconds.
inline std::string Shifted(const std::string& script, float by = kGameFrom) {
  std::istringstream in(script);
  std::ostringstream out;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    double t = 0;
    if (!(words >> t)) {
      out << line << "\n";
      continue;
    }
    std::string rest;
    std::getline(words, rest);
    out << t + by << rest << "\n";
  }
  return out.str();
}
