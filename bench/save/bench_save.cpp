// What saving after every shot costs: encoding the record, and the crash-safe write.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "save/data_mgr.h"
#include "save/data_path.h"
#include "save/nrbf.h"
#include "save/record_file.h"

namespace {

PlayerData midGame() {
  PlayerData data;
  data.coin = 1234;
  data.scoreBest = 987654;
  data.gameData.score = 45678;
  data.gameData.fireNums = {10003, 4, 2};
  for (int i = 0; i < 54; ++i) data.gameData.grids.push_back(i < 30 ? i % 12 : -1);
  return data;
}

void EncodeMidGame(benchmark::State& state) {
  const auto data = midGame();
  for (auto _ : state) benchmark::DoNotOptimize(EncodeRecord(ToJson(data)));
}
BENCHMARK(EncodeMidGame);

void DecodeMidGame(benchmark::State& state) {
  const auto bytes = EncodeRecord(ToJson(midGame()));
  for (auto _ : state) {
    PlayerData data;
    std::string why;
    const auto json = Json::parse(DecodeStringRecord(bytes).text, nullptr, false);
    benchmark::DoNotOptimize(ReadPlayerData(json, data, why));
  }
}
BENCHMARK(DecodeMidGame);

// One data directory for every run of the benchmark (its path is fixed on first use).
struct BenchDir {
  std::filesystem::path path;
  BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mergewall-bench-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
    SetPersistentDataPath(path);
  }
  ~BenchDir() { std::filesystem::remove_all(path); }
};

// Includes the flush to disk, which dominates; the figure depends on the storage.
void SaveMidGame(benchmark::State& state) {
  static const BenchDir dir;
  auto& store = DataMgr::Inst();
  store.data = midGame();
  for (auto _ : state) {
    store.AddScore(1, true, true);
  }
  DataMgr::destroy();
}
BENCHMARK(SaveMidGame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
