// Shots a second of the automatic player on the real game screen, checks included, with
// direct and touch aiming at the 1/60 step. Saves go to a memory-backed folder where the
// machine has one, so the game is measured rather than the disk.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <sstream>

#include "bot.h"

namespace fs = std::filesystem;

namespace {

constexpr long long kShots = 300;

// One folder for the process (the stores keep their paths once made), emptied before
// each run so every run starts a new game.
const fs::path& scratch() {
  struct Dir {
    fs::path path;
    Dir() {
      std::error_code ec;
      const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
      std::string pattern = (base / "bench-autoplay-XXXXXX").string();
      if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~Dir() {
      std::error_code ec;
      if (!path.empty()) fs::remove_all(path, ec);
    }
  };
  static const Dir dir;
  return dir.path;
}

void BM_AutoplayShots(benchmark::State& state) {
  AutoplayOptions options;
  options.shots = kShots;
  options.quiet = true;
  options.input = state.range(0) ? InputMode::Touch : InputMode::Direct;
  options.policy = state.range(1) ? Policy::Chaos : Policy::Random;
  std::ostringstream sink;
  std::streambuf* out = std::cout.rdbuf(sink.rdbuf());
  int violations = 0;
  for (auto _ : state) {
    std::error_code ec;
    fs::remove_all(scratch() / "pdf", ec);
    options.dataDir = scratch().string();
    violations += Bot(options).Run() != 0;
    sink.str({});
  }
  std::cout.rdbuf(out);
  std::error_code ec;
  fs::remove_all(scratch() / "pdf", ec);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kShots);
  state.counters["violations"] = violations;
}
BENCHMARK(BM_AutoplayShots)
    ->ArgNames({"touch", "chaos"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
