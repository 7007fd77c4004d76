#include "wall/wall.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_set>
#include <utility>

#include "ground/logger.h"
#include "rules/def.h"
#include "rules/xm_utils.h"
#include "sound/safe_snd_mgr.h"

Wall::Wall(eng::World& world, eng::Node& wallTrans, TrailMgr& trailMgr, IWallHost& host)
    : world(world), wallTrans(wallTrans), trailMgr(trailMgr), host(host) {
  backBlock = std::make_unique<Block>(wallTrans, world.tweens);
  backBlock->node().name = "backBlock";
  backBlock->node().SetActive(false);

  // The one marker of the aim, over the cell a release hits: a see-through cube, so the
  // cell's block shows, framed by a bright outline that stands out on any block.
  aimingBlock = &wallTrans.CreateChild("aimingBlock");
  eng::Cube marker;
  marker.color = {1, 1, 1, 0.45f};
  aimingBlock->drawable = marker;
  eng::LineStrip outline;
  outline.worldSpace = false;
  outline.loop = true;
  outline.width = 0.04f;
  outline.gradient.keys = {{0, {1, 0.97f, 0.8f, 1}}, {1, {1, 0.97f, 0.8f, 1}}};
  // In the marker's unit frame, just outside the block and in front of its face.
  constexpr float kEdge = 0.56f, kFront = -0.56f;
  outline.points = {{-kEdge, -kEdge, kFront}, {-kEdge, kEdge, kFront}, {kEdge, kEdge, kFront}, {kEdge, -kEdge, kFront}};
  aimingBlock->CreateChild("outline").drawable = std::move(outline);
  aimingBlock->SetActive(false);

  blockPool = &wallTrans.CreateChild("blockPool");
  blockPool->localPosition = kPoolPosition;

  lineNode = &wallTrans.CreateChild("lineArea");
  lineArea = std::make_unique<LineArea>(*lineNode, world.tweens);
  _fx = std::make_unique<WallFx>(world, wallTrans);
}

Wall::~Wall() {
  world.tweens.Kill(tag_punch, wallTrans.Token(), false);
}

// ---------------------------------------------------------------------------------------
// Life.

void Wall::InitWith(const MGame& data) {
  Logger::Log("Wall.InitWith");
  Logger::Log("Wall.InitData");
  gameData = data;
  isPaused = true;
}

void Wall::OnEnterDone() { isPaused = false; }

void Wall::Start() {
  // The grid doubles as the mark that Start has run. A second run would add another set of blocks
  // and shift the line node again.
  if (xmGrid) {
    Logger::LogError("Wall.Start called twice; the wall is already built");
    return;
  }
  if (!gameData) {
    Logger::LogError("Wall.Start without InitWith; starting a new game");
    gameData = MGame{};
  }
  xmGrid = std::make_unique<XMGrid>(MaxRows, MaxCols, minType, maxType, &world.Random());
  // The tutorial's refills are fixed; the host says -1 (draw) outside it.
  xmGrid->SetFillTypeSource([this](int col) { return host.GuideFillType(col); });
  blocks.fill(nullptr);
  areaPosList.clear();
  lastAreaIndex = -1;
  lineNode->localPosition.z -= blockSize / 2;
  lineArea->Start();
  aimingBlock->localScale = glm::vec3(blockSize);
  GenerateGrid();
  InitBlocks();
  HideAimingBlock();
  backBlock->node().SetActive(false);
}

void Wall::GenerateGrid() {
  const std::vector<int>* initGrid = &gameData->grids;
  int maxTypeGot = gameData->mt;
  if (_testGrid) {
    initGrid = &*_testGrid;
    maxTypeGot = 0;
  }
  // The tutorial's fixed wall wins over the debug level.
  if (host.HasGuide()) {
    initGrid = &host.GuideLevel();
    maxTypeGot = 0;
  }
  xmGrid->generate(initGrid, maxTypeGot);
}

void Wall::InitBlocks() {
  _allBlocks.reserve(kCells);
  for (int i = 0; i < kCells; ++i) {
    Block& block = makeBlock();
    const int type = (*xmGrid)[i];
    if (type == Def::BLOCK_CELL_NONE) {
      // An empty cell's block is made all the same and goes to the pool, so wall and pool together
      // hold kCells blocks: of 54, 50 on the wall leave 4 waiting.
      block.InitWith(0);
      PutBlock(block);
      continue;
    }
    block.InitWith(type);
    placeAtRest(block, i);
    blocks[static_cast<std::size_t>(i)] = &block;
  }
}

// ---------------------------------------------------------------------------------------
// Blocks and the pool.

Block& Wall::makeBlock() {
  _allBlocks.push_back(std::make_unique<Block>(wallTrans, world.tweens));
  return *_allBlocks.back();
}

// The caller must have cleared the block's slot in `blocks` first; otherwise the pool could hand
// the same block to a second cell.
void Wall::PutBlock(Block& block) {
  // Hidden as well as moved: a pooled block is never seen, wherever the pool lies.
  block.node().SetWorldPosition(blockPool->WorldPosition());
  block.node().SetActive(false);
  blockQueue.push_back(&block);
}

// Takes the block that has waited longest. It may still carry its last type and place, so the
// caller has to set both.
Block& Wall::GetBlock() {
  if (blockQueue.empty()) {
    // The grid holds at most 54 blocks and 54 exist, so the replay lost one somewhere;
    // play goes on with one more, and the re-sync at the end sorts the pool out.
    Logger::LogErrorFormat("Wall.GetBlock the pool is empty ({0} blocks made); making one more", _allBlocks.size());
    Block& extra = makeBlock();
    extra.node().SetActive(true);
    return extra;
  }
  Block* block = blockQueue.front();
  blockQueue.pop_front();
  block->node().SetActive(true);
  return *block;
}

// Hands the block over and empties its slot, so a second call for the same cell gives null, as
// does an index outside the grid.
Block* Wall::take(int index) {
  if (index < 0 || index >= kCells) return nullptr;
  return std::exchange(blocks[static_cast<std::size_t>(index)], nullptr);
}

Block* Wall::BlockAt(int index) const {
  return index >= 0 && index < kCells ? blocks[static_cast<std::size_t>(index)] : nullptr;
}

void Wall::placeAtRest(Block& block, int index) {
  eng::Node& n = block.node();
  n.localPosition = Index2Position(index);
  n.localScale = Block::originScale;
  n.SetLocalEuler(Block::originRotation);
  n.SetActive(true);
}

glm::vec3 Wall::cellWorld(int index) const { return wallTrans.TransformPoint(Index2Position(index)); }

int Wall::cellType(int index) const {
  return xmGrid && index >= 0 && index < xmGrid->Size() ? (*xmGrid)[index] : Def::BLOCK_CELL_NONE;
}

// ---------------------------------------------------------------------------------------
// Geometry.

glm::vec3 Wall::Index2Position(int index) {
  const Vector2Int c = XMUtils::index2ColRow(index);
  return ColRow2Position(c.x, c.y);
}

glm::vec3 Wall::ColRow2Position(int col, int row) { return {CellCenterX(col), CellCenterY(row), 0}; }

int Wall::Position2Index(glm::vec3 pos) {
  if (std::isnan(pos.x) || std::isnan(pos.y)) return targeting_none;
  // Rounded half to even (the default rounding mode), then held to the grid while still
  // a float, so no value is too large for an int.
  const float col = std::clamp(std::nearbyint(pos.x / cellSize + 2 + 0.5f), 0.0f, float(MaxCols - 1));
  const float row = std::clamp(std::nearbyint((pos.y - 0.225f) / cellSize), 0.0f, float(MaxRows - 1));
  return static_cast<int>(row) * MaxCols + static_cast<int>(col);
}

int Wall::TypeToScore(int type) { return XMUtils::TypeToScore(type); }

// ---------------------------------------------------------------------------------------
// Targeting.

int Wall::AimedIndex(int fireType, glm::vec3 pos) const {
  const int index = Position2Index(pos);
  return xmGrid && index != targeting_none ? xmGrid->LandingIndex(fireType, index) : index;
}

int Wall::SetAimingBlockPos(int fireType, glm::vec3 pos) {
  const int index = AimedIndex(fireType, pos);
  if (index != targeting_none) aimingBlock->localPosition = Index2Position(index);
  return index;
}

void Wall::ShowAimingBlock() {
  if (!aimingBlock->ActiveSelf()) aimingBlock->SetActive(true);
}

void Wall::HideAimingBlock() {
  if (aimingBlock->ActiveSelf()) aimingBlock->SetActive(false);
}

int Wall::TargetingStart(int fireType, glm::vec3 pos) {
  targetingIndex = targeting_none;
  ShowAimingBlock();
  const int index = SetAimingBlockPos(fireType, pos);
  ShowArea(fireType, index);
  return cellType(index);
}

int Wall::TargetingMove(int fireType, glm::vec3 pos) {
  ShowAimingBlock();
  const int index = SetAimingBlockPos(fireType, pos);
  ShowArea(fireType, index);
  return cellType(index);
}

int Wall::TargetingOver(int fireType, glm::vec3 pos) {
  HideAimingBlock();
  const int index = SetAimingBlockPos(fireType, pos);
  targetingIndex = index;
  lineArea->ClearPath();
  return cellType(index);
}

int Wall::ShownIndex() const {
  return aimingBlock->ActiveSelf() ? Position2Index(aimingBlock->localPosition) : targeting_none;
}

glm::vec3 Wall::GetAimingBlockPos() const {
  return aimingBlock->WorldPosition() + aimingBlock->WorldRotation() * aming_offet;
}

// Outlines the three by three cells round the aimed one, for bombs only. The corners are worked
// out again only when the cell changes. For column 0 the left edge falls in column -1, outside the
// wall, hence the clamp.
void Wall::ShowArea(int type, int index) {
  if (type != Def::BLOCK_TYPE_BOMB || index == targeting_none) return;
  if (index != lastAreaIndex) {
    lastAreaIndex = index;
    areaPosList.clear();
    const Vector2Int c = XMUtils::index2ColRow(index);
    const float half = blockSize / 2;
    const float left = CellCenterX(c.x - 1) - half, right = CellCenterX(c.x + 1) + half;
    const float bottom = CellCenterY(c.y - 1) - half, top = CellCenterY(c.y + 1) + half;
    for (glm::vec3 p : {glm::vec3(left, bottom, 0), glm::vec3(left, top, 0), glm::vec3(right, top, 0),
                        glm::vec3(right, bottom, 0)}) {
      areaPosList.push_back(XMUtils::ClampToValidArea(p, true));
    }
  }
  lineArea->DrawPath(areaPosList);
}

// ---------------------------------------------------------------------------------------
// The hit and the revive.

const XMGet* Wall::OnGet(glm::vec3 pos, int type) {
  if (!xmGrid) {
    Logger::LogError("Wall.OnGet before Start; ignored");
    return nullptr;
  }
  if (targetingIndex == targeting_none) return nullptr;
  if (_replaying) {
    // The record being replayed must live until its replay ends.
    Logger::LogErrorFormat("Wall.OnGet type {0} at {1} while the last hit still plays; ignored", type,
                           targetingIndex);
    return nullptr;
  }
  mergeSndIndex = 0;
  _get.emplace(xmGrid->OnGet(type, targetingIndex));
  _cursor = {};
  _replaying = true;
  _starting = true;
  const XMGet& get = *_get;

  eng::Node& landing = backBlock->node();
  landing.SetActive(true);
  backBlock->InitWith(type);
  landing.localScale = Block::originScale;
  landing.SetWorldPosition(pos);

  const HitRow& row = HitRowOf(get.ftype);
  landingSound(row.sound);
  switch (row.show) {
    case HitShow::MergeKick:
      _OnGetMergeKick(get);
      break;
    case HitShow::Double:
      _OnDoubleNor(get);
      break;
    case HitShow::Remove:
      _OnGetHVC(get);
      break;
    case HitShow::RemoveBrick:
      _OnGetElimate(get);
      break;
    case HitShow::Rebound:
      _OnGetRebound(get);
      break;
  }

  landingPunch(get);

  _starting = false;
  return &get;
}

const std::vector<XMMarkList>* Wall::OnRevive(eng::Callback callback, float viewDelay) {
  if (!xmGrid || _replaying) {
    Logger::LogErrorFormat("Wall.OnRevive {0}; nothing removed", xmGrid ? "while a hit still plays" : "before Start");
    if (callback) world.scheduler.After(0, std::move(callback), eng::TimeKind::Unscaled, _life.Token());
    return nullptr;
  }
  _reviveList.assign(1, xmGrid->Revive());
  _replaying = true;
  _starting = true;
  auto clear = [this, callback = std::move(callback)]() mutable {
    SafeSndMgr::clear();
    _doClear(_reviveList, [this, callback = std::move(callback)]() mutable {
      _replaying = false;
      SyncView();
      afterReplay(std::move(callback));
    });
  };
  if (viewDelay > 0) {
    world.scheduler.After(viewDelay, std::move(clear), eng::TimeKind::Scaled, _life.Token());
  } else {
    clear();
  }
  _starting = false;
  return &_reviveList;
}

// ---------------------------------------------------------------------------------------
// Showing what the session credited.

void Wall::AddCoinEffect(glm::vec3 from) {
  ++_coinsInFlight;
  trailMgr.FlyTo(from, host.CoinPosition(), [life = _life.Token(), this] {
    if (life.expired()) return;
    host.OnAddCoinEffect();
    if (--_coinsInFlight > 0) return;
    _coinsInFlight = 0;
    for (eng::Callback& then : std::exchange(_afterCoins, {}))
      if (then) then();
  });
}

void Wall::afterCoins(eng::Callback then) {
  if (_coinsInFlight <= 0) {
    then();
    return;
  }
  // Once: whichever comes first, the last landing or the time limit.
  auto once = std::make_shared<eng::Callback>(std::move(then));
  auto run = [once] {
    if (!*once) return;
    eng::Callback go = std::exchange(*once, nullptr);
    go();
  };
  _afterCoins.push_back(run);
  world.scheduler.After(kCoinWait, run, eng::TimeKind::Unscaled, _life.Token());
}

void Wall::ShowGotDiag(eng::Callback callback) {
  auto show = [this, callback = std::move(callback)]() mutable {
    isPaused = true;
    host.ShowGotDiag([life = _life.Token(), this, callback = std::move(callback)] {
      if (life.expired()) return;
      isPaused = false;
      if (callback) callback();
    });
  };
  // A dialog about to open waits for the coins still flying to the counter: it would
  // cover them and their count. Without one the replay goes straight on.
  if (!host.OpensGotDiag()) {
    show();
    return;
  }
  afterCoins(std::move(show));
}

void Wall::collect(int type, int index) {
  if (type == Def::BLOCK_TYPE_COIN) AddCoinEffect(cellWorld(index));
  scored(type);
}

void Wall::scored(int type) {
  if (XMUtils::IsNor(type)) host.OnAddScore(TypeToScore(type));
}

void Wall::mergeShown(int type, const Block& block) {
  // A merged value scores whatever it is, as the record scores it.
  host.OnAddScore(TypeToScore(type));
  host.OnMergeShown(TypeToScore(type), block.node().WorldPosition(), mergeSndIndex);
  if (type == Def::BLOCK_NEW_START_VALUE) _fx->Celebrate(WallFx::Moment::Made2048, block.node().localPosition);
  if (type >= Def::BLOCK_CLEAR_VALUE) _fx->Celebrate(WallFx::Moment::Made4096, block.node().localPosition);
}

void Wall::landingPunch(const XMGet& get) {
  const XMFType kind = get.ftype;
  // A clear-all, or a merge that made a 2048 or a 4096 as it landed: its celebration
  // punches the wall already.
  if (kind == XMFType::CLEAR || (kind == XMFType::MERGE && get.toType >= Def::BLOCK_NEW_START_VALUE)) return;
  struct Punch {
    glm::vec3 strength;
    float duration;
    int vibrato;
  };
  // A bomb shakes the wall from side to side.
  const Punch punch = kind == XMFType::BOMB ? Punch{{0.12f, 0.08f, 0.08f}, 0.35f, 12}
                                            : Punch{{0.04f, 0.04f, 0.15f}, 0.1f, 5};
  world.tweens.Kill(tag_punch, wallTrans.Token(), true);  // a punch still shaking ends at its rest
  world.tweens.PunchPosition(wallTrans, punch.strength, punch.duration, punch.vibrato, 0.5f).SetId(tag_punch);
}

// ---------------------------------------------------------------------------------------
// Helpers of the phases.

std::shared_ptr<eng::Join> Wall::newJoin(eng::Callback then) {
  return eng::Join::Make(world.scheduler, std::move(then), _life.Token());
}

// Pools the block before the part counts as done, since the last part may start a phase that needs
// a block from the pool. `part` must not be empty, and the block's slot must already be cleared.
eng::Callback Wall::retireThen(Block* block, eng::Callback part) {
  return [this, block, part = std::move(part)] {
    PutBlock(*block);
    part();
  };
}

void Wall::retire(const char* where, int index, eng::Join& join, void (Block::*anim)(eng::Callback)) {
  Block* block = take(index);
  if (!block) {
    missing(where, index);
    return;
  }
  (block->*anim)(retireThen(block, join.Add()));
}

void Wall::missing(const char* where, int index) const {
  Logger::LogErrorFormat("Wall.{0} cell {1} has no block; its animation is skipped", where, index);
}

void Wall::unexpected(const char* where, const XMMark& mark) const {
  Logger::LogErrorFormat("Wall.{0} unexpected mark {1}; skipped", where, mark.ToString());
}

// Runs the callback directly if the replay took time. If it ended while OnGet or OnRevive was
// still starting it, mWall is not set yet, so the callback goes to the scheduler and comes after
// the return.
void Wall::afterReplay(eng::Callback then) {
  if (!then) return;
  if (!_starting) {
    then();
    return;
  }
  world.scheduler.After(0, std::move(then), eng::TimeKind::Unscaled, _life.Token());
}

bool Wall::AbortReplay() {
  if (!_replaying) return false;
  Logger::LogError("Wall.AbortReplay the replay made no progress; the wall is set as the model holds it");
  _life.Renew();
  _coinsInFlight = 0;  // their landings no longer reach the wall
  _afterCoins.clear();
  const std::function<void(eng::Node&)> stopUnder = [&](eng::Node& n) {
    world.tweens.KillTarget(n.Token(), false);
    for (const auto& child : n.Children()) stopUnder(*child);
  };
  for (const auto& b : _allBlocks) stopUnder(b->node());
  stopUnder(backBlock->node());
  _replaying = false;
  isPaused = false;
  SyncView();
  return true;
}

void Wall::SyncView() {
  int fixes = 0;
  std::unordered_set<const Block*> placed;
  for (int i = 0; i < kCells; ++i) {
    Block*& slot = blocks[static_cast<std::size_t>(i)];
    const int type = (*xmGrid)[i];
    if (type == Def::BLOCK_CELL_NONE) {
      if (slot) {
        PutBlock(*std::exchange(slot, nullptr));
        ++fixes;
      }
      continue;
    }
    if (!slot || placed.count(slot)) {
      slot = &GetBlock();
      ++fixes;
    }
    placed.insert(slot);
    if (!slot->Shows(type)) {
      slot->InitWith(type);
      ++fixes;
    }
    const eng::Node& n = slot->node();
    const bool atRest = n.ActiveSelf() && glm::distance(n.localPosition, Index2Position(i)) < 1e-4f &&
                        glm::distance(n.localScale, Block::originScale) < 1e-4f &&
                        glm::distance(n.LocalEuler(), Block::originRotation) < 1e-3f;
    if (!atRest) {
      world.tweens.KillTarget(n.Token(), false);
      placeAtRest(*slot, i);
      ++fixes;
    }
  }
  // The pool: every other block once, hidden.
  std::deque<Block*> pool;
  std::unordered_set<const Block*> pooled;
  auto keep = [&](Block* b, bool wasPooled) {
    if (placed.count(b) || !pooled.insert(b).second) return;
    if (!wasPooled || b->node().ActiveSelf()) {
      b->node().SetWorldPosition(blockPool->WorldPosition());
      b->node().SetActive(false);
      ++fixes;
    }
    pool.push_back(b);
  };
  for (Block* b : blockQueue) keep(b, true);
  for (const auto& b : _allBlocks) keep(b.get(), false);
  blockQueue = std::move(pool);
  if (backBlock->node().ActiveSelf()) {
    backBlock->node().SetActive(false);
    ++fixes;
  }
  _lastSyncFixes = fixes;
  if (fixes > 0) Logger::LogErrorFormat("Wall.SyncView the replay left {0} things unlike the model; set right", fixes);
}
