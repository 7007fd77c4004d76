#pragma once
// A headless wall for tests: the world on a manual clock, the wall under its frame, coin
// trails, and a host that records what the wall shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <functional>
#include <memory>
#include <string>
#include <optional>
#include <vector>

#include "engine/scheduler.h"
#include "rules/xm_earned.h"
#include "scene/scene.h"
#include "scene/trail_mgr.h"
#include "wall/wall.h"
#include "wall/wall_host.h"

// The session as the wall sees it. `Expect` gives it what the hit earned (worked out
// from the record, as the session does): a place of the replay that shows a reward keeps
// the dialog open `dialogSeconds` of unscaled time, or while `holdDialogs` until Close();
// every other place calls back at once.
class FakeWallHost final : public IWallHost {
 public:
  explicit FakeWallHost(eng::World& world) : _world(world) {}

  int coinEffects = 0;
  std::vector<std::int64_t> scores;  // OnAddScore since the last Expect, in order
  struct MergeShown {
    std::int64_t score;
    glm::vec3 at;
    int pass;
  };
  std::vector<MergeShown> merges;  // OnMergeShown since the last Expect
  int points = 0;                 // ShowGotDiag calls since the last Expect
  std::vector<XMReward> earned;   // the running hit's rewards
  std::vector<XMReward> queued;   // on the open dialog
  std::vector<XMReward> shown;    // answered
  int shows = 0;                  // dialogs opened
  float dialogSeconds = 0.1f;
  bool holdDialogs = false;
  bool guide = false;
  std::vector<int> guideLevel;
  glm::vec3 coinPosition{2, 4, 0};

  void Expect(const XMEarned& e) {
    earned = e.rewards;
    points = 0;
    queued.clear();
    shown.clear();
  }
  // Before the hit: its first scores show inside OnGet.
  void Forget() {
    scores.clear();
    merges.clear();
  }
  void OnAddCoinEffect() override { ++coinEffects; }
  void OnAddScore(std::int64_t score) override { scores.push_back(score); }
  void OnMergeShown(std::int64_t score, glm::vec3 at, int pass) override { merges.push_back({score, at, pass}); }
  void ShowGotDiag(eng::Callback callback) override {
    const int at = points++;
    for (const XMReward& r : earned)
      if (r.point == at) queued.push_back(r);
    if (queued.empty()) {
      if (callback) callback();
      return;
    }
    ++shows;
    _open = std::move(callback);
    if (!holdDialogs) _world.scheduler.After(dialogSeconds, [this] { Close(); }, eng::TimeKind::Unscaled);
  }
  bool OpensGotDiag() const override {
    return std::any_of(earned.begin(), earned.end(), [this](const XMReward& r) { return r.point == points; });
  }
  glm::vec3 CoinPosition() const override { return coinPosition; }
  bool HasGuide() const override { return guide; }
  const std::vector<int>& GuideLevel() const override { return guideLevel; }

  bool Open() const { return static_cast<bool>(_open); }
  void Close() {
    if (!_open) return;
    shown.insert(shown.end(), queued.begin(), queued.end());
    queued.clear();
    auto cb = std::move(_open);
    _open = nullptr;
    cb();
  }

 private:
  eng::World& _world;
  eng::Callback _open;
};

// Reaches the wall's bookkeeping: every block made, the pool, a cell's slot.
class WallTestAccess {
 public:
  static const std::vector<std::unique_ptr<Block>>& All(const Wall& w) { return w._allBlocks; }
  static const std::deque<Block*>& Pool(const Wall& w) { return w.blockQueue; }
  static Block*& Slot(Wall& w, int index) { return w.blocks[static_cast<std::size_t>(index)]; }
  static Block& FromPool(Wall& w) { return w.GetBlock(); }
};

struct WallRig {
  explicit WallRig(std::unique_ptr<IRandom> random = std::make_unique<SystemRandom>(7u)) : scene(std::move(random)) {}

  Scene scene;
  eng::World& world = scene.world;
  eng::Node& wallTrans = scene.root.CreateChild("wallTrans");
  eng::Node& trails = scene.root.CreateChild("trails");
  std::unique_ptr<eng::Node> trailPrefab = TrailMgr::CoinTrailPrefab();
  TrailMgr trailMgr{trails, *trailPrefab, world};
  FakeWallHost host{world};
  std::unique_ptr<Wall> wall;
  int merged = 0;
  bool lastReach = false;
  eng::Subscription onMerge;

  // A fixed test wall the next Build starts from, as the developer panel's level gives.
  std::optional<std::vector<int>> testGrid;

  Wall& Build(const std::vector<int>& grid, int mt = 0, int minType = 0, int maxType = 5) {
    wall = std::make_unique<Wall>(world, wallTrans, trailMgr, host);
    wall->minType = minType;
    wall->maxType = maxType;
    MGame game;
    game.grids = grid;
    game.mt = mt;
    wall->InitWith(game);
    if (testGrid) wall->UseTestGrid(*testGrid);
    wall->Start();
    wall->OnEnterDone();
    onMerge = wall->OnMergeCallback.Subscribe([this](bool reach) {
      ++merged;
      lastReach = reach;
    });
    return *wall;
  }

  // Aims at the cell's centre and lands the fired block at the aim point; the host
  // learns what the hit earned, with nothing drawn.
  const XMGet* Shoot(int type, int index) {
    const glm::vec3 pos = Wall::Index2Position(index);
    wall->TargetingStart(type, pos);
    wall->TargetingOver(type, pos);
    host.Forget();
    const XMGet* hit = wall->OnGet(wall->GetAimingBlockPos(), type);
    if (hit) host.Expect(XMEarnHit(*hit, nullptr));
    return hit;
  }
  // The blocks the revive removes (null: ignored); the host learns what they earn.
  const std::vector<XMMarkList>* Revive(eng::Callback callback) {
    host.Forget();
    const std::vector<XMMarkList>* cleared = wall->OnRevive(std::move(callback));
    if (cleared) host.Expect(XMEarnClear(*cleared, nullptr));
    return cleared;
  }

  // Runs 60 fps frames until the replay has raised its end, or `limit` seconds have
  // passed; returns the time it took.
  double RunUntilMerged(double limit = 60, float step = 1.0f / 60) {
    const int before = merged;
    double t = 0;
    while (merged == before && t < limit) {
      world.Frame(step);
      t += step;
    }
    return t;
  }
  void Advance(double seconds, float step = 0.005f) { world.Run(static_cast<float>(seconds), step); }
};

// Rows from row 0 upwards, six cells each; the rest of the wall is empty.
inline std::vector<int> Rows(std::initializer_list<std::vector<int>> rows) {
  std::vector<int> cells(54, -1);
  int r = 0;
  for (const std::vector<int>& row : rows) {
    for (int c = 0; c < 6 && c < static_cast<int>(row.size()); ++c) cells[static_cast<std::size_t>(r * 6 + c)] = row[c];
    ++r;
  }
  return cells;
}

// The view equals the model: one visible block of the model's type at rest at the centre
// of each occupied cell, its value on it and opaque, no other block visible, the pool holding the rest once each.
inline ::testing::AssertionResult ViewEqualsModel(const Wall& wall) {
  const auto& all = WallTestAccess::All(wall);
  std::vector<const Block*> placed;
  for (int i = 0; i < Wall::kCells; ++i) {
    const int type = wall.Grid()[i];
    const Block* b = wall.BlockAt(i);
    if (type == -1) {
      if (b) return ::testing::AssertionFailure() << "cell " << i << " is empty but shows a block";
      continue;
    }
    if (!b) return ::testing::AssertionFailure() << "cell " << i << " holds " << type << " but shows nothing";
    const eng::Node& n = b->node();
    if (!n.ActiveSelf()) return ::testing::AssertionFailure() << "cell " << i << " block hidden";
    if (b->idx() != type)
      return ::testing::AssertionFailure() << "cell " << i << " shows " << b->idx() << ", model " << type;
    if (!b->Shows(type))
      return ::testing::AssertionFailure() << "cell " << i << " does not show its value whole (label or fade)";
    if (glm::distance(n.localPosition, Wall::Index2Position(i)) > 1e-4f)
      return ::testing::AssertionFailure() << "cell " << i << " block off its centre";
    if (glm::distance(n.localScale, Block::originScale) > 1e-4f)
      return ::testing::AssertionFailure() << "cell " << i << " block scale " << n.localScale.x;
    if (glm::distance(n.LocalEuler(), Block::originRotation) > 1e-3f)
      return ::testing::AssertionFailure() << "cell " << i << " block turned";
    placed.push_back(b);
  }
  for (const auto& b : all) {
    const bool isPlaced = std::find(placed.begin(), placed.end(), b.get()) != placed.end();
    if (!isPlaced && b->node().ActiveSelf()) return ::testing::AssertionFailure() << "a block outside the grid is visible";
  }
  if (all.size() != static_cast<std::size_t>(Wall::kCells))
    return ::testing::AssertionFailure() << all.size() << " blocks made";
  if (WallTestAccess::Pool(wall).size() + placed.size() != all.size())
    return ::testing::AssertionFailure() << "pool " << WallTestAccess::Pool(wall).size() << " + grid " << placed.size();
  if (wall.BackBlock().node().ActiveSelf()) return ::testing::AssertionFailure() << "landing block still visible";
  return ::testing::AssertionSuccess();
}
