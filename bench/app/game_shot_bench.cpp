// The CPU side of the game screen playing a shot, without GL: the world's frames (wall
// replay, fire blocks, trails, HUD) and turning the screen into draw data. A wall of
// alternating twos and fours gives a long chain from one landing. The GL side is
// measured by scripts/game-perf under Xvfb.
//
// A shot saves the game when its block lands: every iteration writes into one live data
// folder, made for the process, and a save that fails (or is never made) fails the run
// with exit code 1. `--block-saves` refuses every save, to show that check at work.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "render/draw_list.h"
#include "render/scene_collector.h"
#include "engine/world.h"
#include "game/game_root.h"
#include "game/game_screen.h"
#include "ground/logger.h"
#include "ground/random.h"
#include "play/game_controller.h"
#include "save/data_mgr.h"
#include "save/data_path.h"
#include "save/save_status.h"
#include "sound/sound_mgr.h"
#include "wall/wall.h"

namespace {

namespace fs = std::filesystem;

constexpr glm::vec2 kSize{540, 960};
constexpr float kStep = 1.0f / 60;
constexpr int kAimCell = 20;  // the top row of the chain's wall, in the middle

bool gSaveFailed = false;

PlayerData ChainRecord() {
  PlayerData data;
  data.guided = true;
  data.gameData.grids.assign(54, -1);
  for (int i = 0; i < 24; ++i) data.gameData.grids[static_cast<std::size_t>(i)] = (i / 6 + i % 6) % 2;
  data.gameData.fireNums = {0, 3, 4, 5};
  return data;
}

// The process's one data folder: the path can be chosen only once, and a folder
// removed while the game runs stops its saving for good. Removed at exit.
struct DataFolder {
  fs::path dir;
  DataFolder() {
    std::string pattern = (fs::temp_directory_path() / "mergewall-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) dir = pattern;
    if (dir.empty() || !SetPersistentDataPath(dir)) {
      std::fprintf(stderr, "bench_game_shot: no data folder to save into\n");
      gSaveFailed = true;
    }
  }
  ~DataFolder() {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
  fs::path record() const { return dir / "pdf" / "pd.dat"; }
};

DataFolder& Folder() {
  static DataFolder folder;
  return folder;
}

// Whether the game's record reached the folder since `before` (its last write time); a
// failure says why, stops the benchmark and makes the process fail.
bool SavedSince(benchmark::State& state, fs::file_time_type before) {
  std::error_code ec;
  const fs::file_time_type now = fs::last_write_time(Folder().record(), ec);
  const char* why = SaveStatus::Failing() ? "the game's save failed"
                    : ec || now == before ? "the shot saved nothing"
                                          : nullptr;
  if (!why) return true;
  const std::string text = std::string(why) + (SaveStatus::Reason().empty() ? "" : ": " + SaveStatus::Reason());
  std::fprintf(stderr, "bench_game_shot: %s\n", text.c_str());
  gSaveFailed = true;
  state.SkipWithError(text.c_str());
  return false;
}

fs::file_time_type LastWrite() {
  std::error_code ec;
  return fs::last_write_time(Folder().record(), ec);
}

// One world with the game screen on the chain's record, reloaded for every shot.
struct ShotRig {
  eng::World world{nullptr, std::make_unique<SystemRandom>(7u)};
  DrawList list;

  ShotRig() {
    Folder();
    Logger::isOn(false);
    world.SetScreenSize(kSize);
    game::WireServices(world);
    game::RegisterScreens(world);
  }
  ~ShotRig() {
    game::Teardown(world);
    DataMgr::destroy();
  }
  GameScreen& screen() { return *dynamic_cast<GameScreen*>(world.screens.Current()); }
  GameController& c() { return screen().Controller(); }

  // A fresh game on the chain's wall, its block launched at the aimed cell.
  void Launch() {
    DataMgr::Inst().data = ChainRecord();
    DataMgr::Inst().SaveGame();
    world.screens.Load(GameScreen::kName);
    world.Frame(0);
    world.Run(0.6f, kStep);
    screen().Target().node().localPosition = Wall::Index2Position(kAimCell);
    world.touch.TouchDown(1, {270, 560});
    world.Frame(kStep);
    world.touch.TouchUp(1, {270, 560});
  }
  // Flight and landing (where the shot saves) until the replay starts.
  void Land() {
    Frame();
    for (int i = 0; i < 600 && !c().wall().Replaying(); ++i) Frame();
  }
  void Frame() {
    world.Frame(kStep);
    list.clear();
    CollectScene(screen(), kSize, list);
    CollectUi(screen().UI(), kSize, list);
    benchmark::DoNotOptimize(list.cubes.data());
  }
  bool Done() { return c().Settled() && !c().wall().Replaying(); }
};

// A whole shot from its release, through the landing and its save, to the end of its
// replay, every frame drawn.
void BM_ShotWithSave(benchmark::State& state) {
  ShotRig rig;
  double frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    rig.Launch();
    const fs::file_time_type before = LastWrite();
    state.ResumeTiming();
    rig.Land();
    for (int i = 0; i < 3600 && !rig.Done(); ++i, ++frames) rig.Frame();
    state.PauseTiming();
    if (!SavedSince(state, before)) break;
    state.ResumeTiming();
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShotWithSave)->Unit(benchmark::kMillisecond);

// The landing's save alone: the whole record written as a landing writes it.
void BM_ShotSave(benchmark::State& state) {
  ShotRig rig;
  rig.Launch();
  rig.Land();
  for (auto _ : state) {
    const fs::file_time_type before = LastWrite();
    DataMgr::Inst().SaveGame();
    state.PauseTiming();
    if (!SavedSince(state, before)) break;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ShotSave)->Unit(benchmark::kMillisecond);

// One frame in the middle of that replay, with the HUD: the heaviest frames of play.
void BM_ReplayFrame(benchmark::State& state) {
  ShotRig rig;
  rig.Launch();
  rig.Land();
  for (auto _ : state) {
    if (rig.Done()) {
      state.PauseTiming();
      rig.Launch();
      rig.Land();
      state.ResumeTiming();
    }
    rig.Frame();
  }
}
BENCHMARK(BM_ReplayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--block-saves") != 0) continue;
    SaveStatus::BlockWrites("refused by --block-saves");
    for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
    --argc;
    break;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (gSaveFailed) std::fprintf(stderr, "bench_game_shot: FAILED: the game's saves did not land\n");
  return gSaveFailed ? 1 : 0;
}
