#include "checks.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <sstream>

#include "engine/node.h"
#include "engine/world.h"
#include "game/game_screen.h"
#include "play/game_controller.h"
#include "rules/block_catalogue.h"
#include "rules/def.h"
#include "rules/xm_get.h"
#include "rules/xm_grid.h"
#include "save/data_mgr.h"
#include "save/record_file.h"
#include "scene/trail_mgr.h"
#include "ui/game_end.h"
#include "ui/game_ui.h"
#include "ui/got_diag.h"
#include "wall_access.h"

namespace checks {
namespace {

// Streams the parts one after another with no separator, so callers put the spaces into their own
// text.
template <class... T>
std::string say(const T&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  return out.str();
}

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Tolerance for the fire blocks, which end up in place through animations; wall blocks are held to
// a tighter 1e-4.
constexpr float kNear = 1e-3f;

// A merge's (or a double's) new value that queues a reward.
void mergeReward(int type, bool realBricksGo, std::vector<int>& out) {
  if (!EarnedBy(type).empty()) out.push_back(type);
  if (type == Def::BLOCK_NEW_START_VALUE && realBricksGo) out.push_back(type);
}

// A block whose removal draws a reward (the question block).
bool draws(int type) {
  const BlockKind* kind = FindBlockKind(type);
  return kind && kind->collect == Collect::RewardDraw;
}

void questions(const std::vector<XMFMark>& marks, std::vector<int>& out) {
  for (const XMFMark& m : marks)
    if (draws(m.type)) out.push_back(m.type);
}

std::string list(const std::vector<int>& v) {
  std::string out = "[";
  for (std::size_t i = 0; i < v.size(); ++i) out += (i ? "," : "") + std::to_string(v[i]);
  return out + "]";
}

}  // namespace

std::vector<int> EarnedRewards(const XMGet& get) {
  std::vector<int> out;
  switch (HitRowOf(get.ftype).earn) {
    case HitEarn::Question:
      out.push_back(Def::BLOCK_TYPE_QUESTION);
      break;
    case HitEarn::Double: {
      const bool bricks = std::any_of(get.getList.begin(), get.getList.end(),
                                      [](const XMFMark& m) { return m.type == Def::BLOCK_TYPE_BLOCK; });
      mergeReward(get.toType, bricks, out);
      questions(get.getList, out);
      break;
    }
    case HitEarn::Removed:
      questions(get.getList, out);
      break;
    case HitEarn::Nothing:
    case HitEarn::Score:
    case HitEarn::Coin:
      break;
  }
  for (const XMMergeFill& stage : get.wallList) {
    for (const XMMerge& pass : stage.xMMerges) {
      const bool bricks = !pass.RBClearList().empty();
      for (const XMMarkList& group : pass.mergeList)
        for (const XMMark& m : group)
          if (m.markType == MarkType::CENTER) mergeReward(m.type, bricks, out);
      for (const XMMarkList& group : pass.clearList)
        for (const XMMark& m : group)
          if (m.markType == MarkType::ELIMATE && draws(m.type)) out.push_back(m.type);
    }
  }
  return out;
}

// Length, order and repeats all have to agree: earned [7,10] against shown [10,7] fails, and so
// does a question shown once when two were earned.
std::string RewardsInOrder(const XMGet& get, const std::vector<int>& shown) {
  const std::vector<int> earned = EarnedRewards(get);
  if (shown == earned) return {};
  return say("rewards: the dialog showed ", list(shown), ", the hit record earned ", list(earned));
}

// Works in both directions. The first loop goes from the model to the blocks and collects those
// placed; the second goes from all blocks back to the grid, to find visible strays that no cell
// refers to.
std::string ViewEqualsModel(const Wall& wall) {
  const auto& all = WallTestAccess::All(wall);
  std::vector<const Block*> placed;
  for (int i = 0; i < Wall::kCells; ++i) {
    const int type = wall.Grid()[i];
    const Block* b = wall.BlockAt(i);
    if (type == -1) {
      if (b) return say("view: cell ", i, " is empty but shows a block");
      continue;
    }
    if (!b) return say("view: cell ", i, " holds ", type, " but shows nothing");
    // The null test above must stay before this, since an occupied cell may have no block.
    const eng::Node& n = b->node();
    if (!n.ActiveSelf()) return say("view: cell ", i, " block hidden");
    if (b->idx() != type) return say("view: cell ", i, " shows ", b->idx(), ", model ", type);
    if (glm::distance(n.localPosition, Wall::Index2Position(i)) > 1e-4f) return say("view: cell ", i, " block off its centre");
    if (glm::distance(n.localScale, Block::originScale) > 1e-4f) return say("view: cell ", i, " block scale ", n.localScale.x);
    // Two cells pointing at one block could otherwise go unnoticed when both hold the same type.
    if (std::find(placed.begin(), placed.end(), b) != placed.end()) return say("view: cell ", i, " block placed twice");
    placed.push_back(b);
  }
  const auto& pool = WallTestAccess::Pool(wall);
  for (const auto& b : all) {
    // A block outside the grid must be hidden, and one in the grid must not also be in the pool,
    // where it could be handed out again while still in use.
    const bool isPlaced = std::find(placed.begin(), placed.end(), b.get()) != placed.end();
    const bool pooled = std::find(pool.begin(), pool.end(), b.get()) != pool.end();
    if (isPlaced && pooled) return "view: a block is both placed and pooled";
    if (!isPlaced && b->node().ActiveSelf()) return "view: a block outside the grid is visible";
  }
  // The totals catch a block that has dropped out of both lists. With 54 made and 20 placed the
  // pool must hold 34; 33 means that one was lost.
  if (all.size() != static_cast<std::size_t>(Wall::kCells)) return say("view: ", all.size(), " blocks made");
  if (pool.size() + placed.size() != all.size()) return say("view: pool ", pool.size(), " + grid ", placed.size());
  // The landing block is kept apart from the pool and the grid, so neither loop covers it.
  if (wall.BackBlock().node().ActiveSelf()) return "view: landing block still visible";
  return {};
}

std::string DiskEqualsModel(const GameController& c) {
  PlayerData disk;
  std::string why;
  const LoadStatus status =
      LoadRecord(DataMgr::pdFile(), "autoplay", [&](const Json& json, std::string& w) { return ReadPlayerData(json, disk, w); });
  if (status != LoadStatus::Loaded) return "disk: the record does not load";
  const MGame& g = disk.gameData;
  const XMGrid& grid = c.wall().Grid();
  if (g.grids != grid.gridType) return "disk: saved grid differs";
  if (g.fireNums != c.FireQueue()) return "disk: saved queue differs";
  if (g.end != (c.gameState() == GameState::END)) return say("disk: end flag ", g.end);
  if (g.score != c.gameData().score) return say("disk: score ", g.score, ", model ", c.gameData().score);
  // A lesson's shots are no best; the best follows once the lesson is done.
  if (disk.guided && disk.scoreBest < g.score) return "disk: best below score";
  if (!disk.guided && disk.scoreBest != 0) return say("disk: the lesson moved the best to ", disk.scoreBest);
  if (disk.coin != DataMgr::Inst().Coin()) return say("disk: coins ", disk.coin, ", store ", DataMgr::Inst().Coin());
  XMGrid resumed(9, 6, 0, 5);
  resumed.generate(g.grids, g.mt);
  if (resumed.genRealBrickState != grid.genRealBrickState || resumed.RealBrickCnt() != grid.RealBrickCnt())
    return say("disk: real bricks resume differently (mt ", g.mt, ")");
  return {};
}

// Starts with the game and fire states, because a wrong state explains most later differences and
// gives the clearer message. Calling this after a game has ended reports "not NOR", which is why
// afterShot guards the call.
std::string QuietAndReady(GameScreen& screen, eng::World& world) {
  GameController& c = screen.Controller();
  if (c.gameState() != GameState::NOR) return "state: not NOR";
  if (c.fireState() != FireState::READY) return "state: fire not READY";
  if (c.FireAnimCnt() != 0) return say("state: ", c.FireAnimCnt(), " fire animations left");
  if (c.wall().Replaying()) return "state: the replay still runs";
  if (c.wall().Pause()) return "state: the wall is paused";
  if (c.PauseCnt() != 0) return say("pause: ", c.PauseCnt(), " pauses left with no dialog open");
  if (world.clock.TimeScale() != 1) return say("pause: time scale ", world.clock.TimeScale());
  if (world.tweens.IsTweening(Wall::tag_punch)) return "view: the wall punch still runs";
  // The three fire blocks: current at the first point at full size, next at the second
  // at 0.7, the spare hidden.
  if (c.WaitingBlocks().size() != 2) return say("fire: ", c.WaitingBlocks().size(), " blocks waiting");
  const std::array<const char*, 3> points{"FirePoint1", "FirePoint2", "FirePoint3"};
  // Indexing the waiting blocks relies on the size test just before it.
  std::array<const FireBlock*, 3> blocks{&c.CurrentBlock(), c.WaitingBlocks()[0], c.WaitingBlocks()[1]};
  for (std::size_t i = 0; i < 3; ++i) {
    // All three points must exist, but only the first two blocks are compared by position, as the
    // spare may rest in more than one place.
    const eng::Node* p = screen.Root().Find(points[i]);
    if (!p) return say("fire: no ", points[i]);
    if (i < 2 && glm::distance(blocks[i]->node().WorldPosition(), p->WorldPosition()) > kNear)
      return say("fire: block ", i, " is not at ", points[i]);
  }
  // Sizes are measured against the block's own original scale, not against 1, so a change to the
  // artwork's scale needs no change here.
  const glm::vec3 full = c.CurrentBlock().OriginScale();
  if (glm::distance(c.CurrentBlock().node().localScale, full) > kNear) return "fire: the current block is not full size";
  if (glm::distance(blocks[1]->node().localScale, full * FireBlock::fire2Scale) > kNear) return "fire: the next block is not at 0.7";
  // The spare waits unseen: parked by a landing, or sent back to the third point by a prop.
  if (glm::length(blocks[2]->node().localScale) > kNear) return "fire: the spare block is shown";
  if (c.CurrentBlock().InFlight()) return "fire: the current block is in flight";
  // An open dialog would take the next touch, so a ready state with one showing is not really
  // ready.
  if (screen.Hud().gotDiag().IsOpen() || screen.Hud().gameEnd().IsOpen()) return "ui: a dialog is open while ready";
  if (world.tweens.Count() > kMaxTweens) return say("leak: ", world.tweens.Count(), " tweens at a quiet point");
  if (world.scheduler.Pending() > kMaxPending) return say("leak: ", world.scheduler.Pending(), " delayed calls at a quiet point");
  if (screen.Trails().TrailCount() > kMaxTrails) return say("leak: ", screen.Trails().TrailCount(), " trails");
  // The walk over the whole scene tree comes last, after the cheaper tests.
  return FinitePositions(screen.Root());
}

std::string MirrorsEqualStore(GameScreen& screen) {
  const GameController& c = screen.Controller();
  const DataMgr& store = DataMgr::Inst();
  if (c.Coin() != store.Coin()) return say("mirror: the session holds ", c.Coin(), " coins, the store ", store.Coin());
  // The counter follows a coin when its trail arrives: only with none in the air must it
  // show the store.
  const bool trailsFlying = screen.Trails().TrailCount() > screen.Trails().IdleCount();
  if (!trailsFlying && screen.Hud().labelCoin().ToValue() != store.Coin())
    return say("mirror: the coin counter heads for ", screen.Hud().labelCoin().ToValue(), ", the store holds ", store.Coin());
  const std::array<std::pair<PropType, std::int32_t>, 3> props{{{PropType::BOMB, store.BombCnt()},
                                                                {PropType::HORIZONTAL, store.HoriCnt()},
                                                                {PropType::VERTICAL, store.VertCnt()}}};
  for (const auto& [type, held] : props) {
    if (c.propCnt(type) != held) return say("mirror: prop ", static_cast<int>(type), " stock ", c.propCnt(type), ", store ", held);
  }
  if (c.ScoreBest() != std::max(store.ScoreBest(), store.Guided() ? c.Score() : 0))
    return say("mirror: best score ", c.ScoreBest(), " beside a score of ", c.Score(), " and a stored best of ", store.ScoreBest());
  return {};
}

// A parent is tested before its children and the first bad node ends the walk, so the message
// names the highest one on that branch. One NaN would also spoil the world position of everything
// below it.
std::string FinitePositions(const eng::Node& root) {
  if (!finite(root.localPosition) || !finite(root.localScale) || !finite(root.LocalEuler()))
    return say("finite: node ", root.name, " is not at a finite place");
  for (const auto& child : root.Children()) {
    if (std::string e = FinitePositions(*child); !e.empty()) return e;
  }
  return {};
}

// Entries 0, 1 and 2 are current, next and spare. From [2,5,3] the queue must go on to [5,3,...];
// what is drawn behind those two is not checked.
std::string QueueMoved(const std::vector<int>& before, const std::vector<int>& after) {
  if (before.size() < 3 || after.size() < 2) return "queue: fewer types than blocks in play";
  if (after[0] != before[1] || after[1] != before[2]) return "queue: next and spare did not become current and next";
  return {};
}

}  // namespace checks
