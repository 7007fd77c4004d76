// One headless frame of a busy game screen: 60 live nodes (54 wall blocks, fire blocks,
// a flying body, a trail, a line) and 100 running tweens.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/world.h"
#include "rules/xm_utils.h"

namespace {

// Builds a wall scene, sets looping tweens going on it and times whole world frames with nothing
// drawn. The screen's constructor makes the nodes and keeps plain pointers to those the tweens
// need, so the tweens can only be started once the screen has been loaded. The benchmark loads it,
// runs one untimed frame, starts the tweens and then times one fixed 1/60 s step per iteration.
struct BusyScreen : eng::Screen {
  explicit BusyScreen(eng::World& w) : eng::Screen(w) {
    eng::Node& wall = Root().CreateChild("wall");
    wall.localPosition = {0, 0, 5};
    for (int i = 0; i < 54; ++i) {
      eng::Node& b = wall.CreateChild("block");
      b.localPosition = {XMUtils::CellX(i % 6), XMUtils::CellY(i / 6), 0};
      b.localScale = glm::vec3(0.45f);
      // Labels run from 2 to 4096 and repeat every twelve blocks: block 11 shows 2 << 11 = 4096,
      // block 12 shows 2 again.
      b.drawable = eng::Cube{{0.9f, 0.5f, 0.2f, 1}, std::to_string(2 << (i % 12))};
      b.collider = eng::BoxCollider{};
      blocks[i] = &b;
    }
    eng::Node& fire = Root().CreateChild("fire");
    fire.collider = eng::BoxCollider{};
    fire.localScale = glm::vec3(0.45f);
    fire.AddBody().velocity = {0, 0, 0.1f};
    eng::Node& trail = Root().CreateChild("trail");
    trail.drawable = eng::Trail{};
    eng::Node& line = Root().CreateChild("line");
    eng::LineStrip strip;
    strip.points.resize(30);
    line.drawable = strip;
    for (int i = 0; i < 2; ++i) Root().CreateChild("fp").drawable = eng::Cube{};
    // 60 nodes in all, with the root and the wall.
    movers = {&trail, &line};
  }
  eng::Node* blocks[54]{};
  std::vector<eng::Node*> movers;
};

void startTweens(eng::World& w, BusyScreen& s) {
  auto& t = w.tweens;
  for (int i = 0; i < 100; ++i) {
    // Indices from 54 wrap round to the first blocks. As 54 % 5 is 4, the second visit picks
    // another kind of tween: block 1 gets a scale at i = 1 and a move at i = 55.
    eng::Node& n = *s.blocks[i % 54];
    switch (i % 5) {
      case 0: t.MoveLocal(n, n.localPosition + glm::vec3(0, Def::CELL_SIZE, 0), 0.65f).SetLoops(-1); break;
      case 1: t.Scale(n, 0.0f, 0.35f).SetEase(eng::Ease::OutSine).SetLoops(-1); break;
      case 2: t.PunchPosition(n, {0.04f, 0.04f, 0.15f}, 0.1f, 5, 0.5f).SetLoops(-1); break;
      case 3: {
        auto& seq = t.NewSequence();
        seq.Append(t.Scale(n, 0.54f, 0.3f).SetEase(eng::Ease::InSine))
            .AppendCallback([] {})
            .Append(t.Scale(n, 0.45f, 0.3f).SetEase(eng::Ease::OutSine));
        seq.SetLoops(-1).SetId("b_double");
        break;
      }
      default: {
        // Both inner points are the midpoint, so the path is straight: from (0, 0, 5) it passes
        // (1.5, 1, 5) to (3, 2, 5).
        const glm::vec3 a = n.WorldPosition(), b = a + glm::vec3(3, 2, 0), k = (a + b) * 0.5f;
        t.Path(*s.movers[i % 2], {a, k, k, b}, 0.5f).SetEase(eng::Ease::OutSine).SetUnscaled().SetLoops(-1);
      }
    }
  }
}

void BM_Frame60Nodes100Tweens(benchmark::State& state) {
  eng::World world;
  world.screens.Register("Busy", [](eng::World& w) { return std::make_unique<BusyScreen>(w); });
  world.screens.Load("Busy");
  world.Frame(1.0f / 60);
  // The unchecked cast holds because BusyScreen is the only screen registered in this world.
  auto& screen = *static_cast<BusyScreen*>(world.screens.Current());
  startTweens(world, screen);
  eng::Subscription perFrame = world.OnUpdate.Subscribe([](float, float) {});
  for (auto _ : state) {
    world.Frame(1.0f / 60);
    benchmark::ClobberMemory();
  }
  state.counters["tweens"] = static_cast<double>(world.tweens.Count());
}
BENCHMARK(BM_Frame60Nodes100Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
