// The CPU side of the game screen playing a shot, without GL: the world's frames (wall
// replay, fire blocks, trails, HUD) and turning the screen into draw data. A wall of
// alternating twos and fours gives a long chain from one landing. The GL side is
// measured by scripts/game-perf under Xvfb.
#include <benchmark/benchmark.h>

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
#include "sound/sound_mgr.h"
#include "wall/wall.h"

namespace {

namespace fs = std::filesystem;

constexpr glm::vec2 kSize{540, 960};
constexpr float kStep = 1.0f / 60;
constexpr int kAimCell = 20;  // the top row of the chain's wall, in the middle

PlayerData ChainRecord() {
  PlayerData data;
  data.guided = true;
  data.gameData.grids.assign(54, -1);
  for (int i = 0; i < 24; ++i) data.gameData.grids[static_cast<std::size_t>(i)] = (i / 6 + i % 6) % 2;
  data.gameData.fireNums = {0, 3, 4, 5};
  return data;
}

// One world with the game screen on the chain's record, reloaded for every shot.
struct ShotRig {
  fs::path dir;
  eng::World world{nullptr, std::make_unique<SystemRandom>(7u)};
  DrawList list;

  ShotRig() {
    std::string pattern = (fs::temp_directory_path() / "mergewall-bench-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
    SetPersistentDataPath(dir);
    Logger::isOn(false);
    world.SetScreenSize(kSize);
    game::WireServices(world);
    game::RegisterScreens(world);
  }
  ~ShotRig() {
    game::Teardown(world);
    DataMgr::destroy();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  GameScreen& screen() { return *dynamic_cast<GameScreen*>(world.screens.Current()); }
  GameController& c() { return screen().Controller(); }

  // A fresh game on the chain's wall, its block launched at the aimed cell and landed.
  void Land() {
    DataMgr::Inst().data = ChainRecord();
    DataMgr::Inst().SaveGame();
    world.screens.Load(GameScreen::kName);
    world.Frame(0);
    world.Run(0.6f, kStep);
    screen().Target().node().localPosition = Wall::Index2Position(kAimCell);
    world.touch.TouchDown(1, {270, 560});
    world.Frame(kStep);
    world.touch.TouchUp(1, {270, 560});
    world.Frame(kStep);
    for (int i = 0; i < 600 && !c().wall().Replaying(); ++i) world.Frame(kStep);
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

// A whole shot from the landing to the end of its replay, every frame drawn.
void BM_ShotLandingToReplayEnd(benchmark::State& state) {
  ShotRig rig;
  double frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    rig.Land();
    state.ResumeTiming();
    for (int i = 0; i < 3600 && !rig.Done(); ++i, ++frames) rig.Frame();
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShotLandingToReplayEnd)->Unit(benchmark::kMillisecond);

// One frame in the middle of that replay, with the HUD: the heaviest frames of play.
void BM_ReplayFrame(benchmark::State& state) {
  ShotRig rig;
  rig.Land();
  for (auto _ : state) {
    if (rig.Done()) {
      state.PauseTiming();
      rig.Land();
      state.ResumeTiming();
    }
    rig.Frame();
  }
}
BENCHMARK(BM_ReplayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
