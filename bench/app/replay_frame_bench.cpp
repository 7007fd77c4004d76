// The CPU side of the heaviest frame of a chain replay: the world's frame plus turning
// the screen into draw data, on the gallery's replay page (a real wall on the game
// layout, a thirteen-pass chain and its refills, the next shot's arc and marker shown)
// with coin trails flying on top.
//
// Every replay runs in a fresh world with the same seed, so frame k is the same work in
// every run. A calibration pass times every frame of a few runs and picks the frame
// whose median is highest; the benchmark then times that frame alone, run after run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "render/draw_list.h"
#include "render/scene_collector.h"
#include "engine/world.h"
#include "game/gallery_replay_screen.h"
#include "game/game_root.h"
#include "ground/random.h"
#include "scene/trail_mgr.h"
#include "sound/sound_mgr.h"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kTrails = 6;
constexpr int kMaxFrames = 2000;  // a replay ends long before

using Clock = std::chrono::steady_clock;

// One run of the page: a world with a fixed seed, the page loaded and run until its
// shot lands, then frame after frame of the replay.
class ReplayRun {
 public:
  ReplayRun() : world(nullptr, std::make_unique<SystemRandom>(7)) {
    world.SetScreenSize(size);
    game::RegisterScreens(world);
    world.screens.Load(GalleryReplayScreen::kName);
    world.Frame(0);
    page = dynamic_cast<GalleryReplayScreen*>(world.screens.Current());
    for (int i = 0; i < kMaxFrames && !page->Replaying(); ++i) world.Frame(kDt);
    prefab = TrailMgr::CoinTrailPrefab();
    trails = std::make_unique<TrailMgr>(page->Root(), *prefab, world);
    for (int i = 0; i < kTrails; ++i) fly(i);
  }
  ~ReplayRun() {
    trails.reset();
    world.screens.Clear();
    SoundMgr::destroy();
  }
  ReplayRun(const ReplayRun&) = delete;
  ReplayRun& operator=(const ReplayRun&) = delete;

  bool Replaying() const { return page->Replaying(); }

  // One frame and its draw data; returns its CPU time in seconds.
  double Frame() {
    const auto t0 = Clock::now();
    world.Frame(kDt);
    list.clear();
    CollectScene(*world.screens.Current(), size, list);
    CollectUi(world.screens.Current()->UI(), size, list);
    benchmark::DoNotOptimize(list.cubes.data());
    return std::chrono::duration<double>(Clock::now() - t0).count();
  }

  std::size_t Cubes() const { return list.cubes.size(); }
  std::size_t Tweens() const { return world.tweens.Count(); }

 private:
  // A trail from a wall cell to the coin counter, started again when it lands.
  void fly(int i) {
    const glm::vec3 from = page->GetWall().WallTrans().TransformPoint(Wall::Index2Position(6 * i + 3));
    trails->FlyTo(from, from + glm::vec3(2, 4, -2), [this, i] { fly(i); });
  }

  const glm::vec2 size{540, 960};
  eng::World world;
  GalleryReplayScreen* page = nullptr;
  std::unique_ptr<eng::Node> prefab;
  std::unique_ptr<TrailMgr> trails;
  DrawList list;
};

double median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

struct Heaviest {
  int frame = 0;   // counted from the landing
  int frames = 0;  // the replay's length
};

// The replay frame whose median time over a few runs is highest.
Heaviest heaviestFrame() {
  constexpr int kRuns = 7;
  std::vector<std::vector<double>> times;  // [frame][run]
  for (int r = 0; r < kRuns; ++r) {
    ReplayRun run;
    for (int f = 0; run.Replaying() && f < kMaxFrames; ++f) {
      if (times.size() <= std::size_t(f)) times.emplace_back();
      times[std::size_t(f)].push_back(run.Frame());
    }
  }
  Heaviest best{0, int(times.size())};
  double bestTime = -1;
  for (std::size_t f = 0; f < times.size(); ++f) {
    if (times[f].size() < kRuns) continue;
    const double m = median(times[f]);
    if (m > bestTime) bestTime = m, best.frame = int(f);
  }
  return best;
}

void BM_HeaviestReplayFrame(benchmark::State& state) {
  static const Heaviest heaviest = heaviestFrame();
  const int frame = heaviest.frame;
  std::size_t cubes = 0, tweens = 0;
  for (auto _ : state) {
    ReplayRun run;
    for (int f = 0; f < frame; ++f) run.Frame();
    state.SetIterationTime(run.Frame());
    cubes = run.Cubes();
    tweens = run.Tweens();
  }
  state.counters["frame"] = frame;
  state.counters["of"] = heaviest.frames;
  state.counters["cubes"] = double(cubes);
  state.counters["tweens"] = double(tweens);
}
BENCHMARK(BM_HeaviestReplayFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

// Every replay frame, for the average beside the peak.
void BM_ReplayFrame(benchmark::State& state) {
  auto run = std::make_unique<ReplayRun>();
  std::size_t tweens = 0;
  for (auto _ : state) {
    if (!run->Replaying()) {
      run.reset();
      run = std::make_unique<ReplayRun>();
    }
    state.SetIterationTime(run->Frame());
    tweens = std::max(tweens, run->Tweens());
  }
  state.counters["most_tweens"] = double(tweens);
}
BENCHMARK(BM_ReplayFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
