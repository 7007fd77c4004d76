// The CPU side of one gallery frame without GL: the world's frame (tweens, trails,
// scheduler) and turning the screen into draw data. The GL side is measured by
// scripts/gallery-perf under Xvfb.
#include <benchmark/benchmark.h>

#include "render/draw_list.h"
#include "game/gallery_screen.h"
#include "game/services.h"
#include "render/scene_collector.h"
#include "engine/world.h"
#include "sound/sound_mgr.h"

namespace {

void BM_GalleryFrame(benchmark::State& state) {
  eng::World world;
  const glm::vec2 size{540, 960};
  world.SetScreenSize(size);
  world.screens.Register(GalleryScreen::kName, [](eng::World& w) { return std::make_unique<GalleryScreen>(w, game::ProcessServices()); });
  world.screens.Load(GalleryScreen::kName);
  world.Run(1.0f);  // past start-up
  DrawList list;
  for (auto _ : state) {
    world.Frame(1.0f / 60);
    list.clear();
    CollectScene(*world.screens.Current(), size, list);
    CollectUi(world.screens.Current()->UI(), size, list);
    benchmark::DoNotOptimize(list.cubes.data());
  }
  state.counters["cubes"] = double(list.cubes.size());
  world.screens.Clear();
  SoundMgr::destroy();
}
BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
