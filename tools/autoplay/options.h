#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class Policy { Random, Greedy, Chaos };
enum class InputMode { Direct, Touch };

struct AutoplayOptions {
  long long shots = 0;
  std::uint32_t seed = 1;
  std::string dataDir;  // empty: a private temporary folder, removed at exit
  Policy policy = Policy::Random;
  InputMode input = InputMode::Direct;
  float frameStep = 1.0f / 60;
  bool quiet = false;
  bool stats = false;
  std::string traceFile;  // one line per shot: the grid and score after it
  long long faultAt = 0;  // > 0: a made-up violation after this shot, to try the fault record
  // > 0: the run kills itself (SIGKILL: nothing after it runs, as when a phone ends the
  // game) once this many frames have run: a point in its own progress, however fast the
  // machine plays it.
  long long killAtFrame = 0;
};

struct ParsedAutoplay {
  AutoplayOptions options;
  std::string error;  // empty when the command line was understood
  bool ok() const { return error.empty(); }
};

ParsedAutoplay ParseAutoplayOptions(const std::vector<std::string>& args);
std::string AutoplayUsage();
