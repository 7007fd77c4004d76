// The fire queue, aiming, the launch and the landing.
#include <utility>

#include "engine/join.h"
#include "ground/logger.h"
#include "play/aim_drag.h"
#include "play/game_controller.h"
#include "rules/odds.h"
#include "debug/test_level.h"
#include "rules/xm_utils.h"
#include "sound/safe_snd_mgr.h"

void GameController::InitFireBlocks() {
  fireBlocks.clear();
  _pool.clear();
  for (int i = 0; i < Fire_Block_Pool_Cnt; ++i) {
    auto block = std::make_unique<FireBlock>(world, parts.fireParent);
    _subs.push_back(block->OnReach.Subscribe([this](FireBlock& b) { OnFireReach(b); }));
    block->InitWith(GenFireNum(false));
    if (i == 1) block->Fire2Scale();
    if (const Level* level = parts.testLevel; i < 2 && level && !level->grid.empty())
      block->InitWith(i == 0 ? level->fireType : level->fireType2);
    if (IGuide* g = guide()) {
      // The tutorial's sequence wins over saved pending types too: GenFireNum has
      // already taken them off the list, so a tutorial started again after closing
      // mid-way loses them. They are a few draws of a game that is being replayed from
      // its fixed wall anyway, so that is accepted.
      const int fixed = i == 0 ? g->fire1() : i == 1 ? g->fire2() : g->fire3();
      if (fixed != -1) block->InitWith(fixed);
    }
    block->node().SetWorldPosition(firePointPos(i));
    fireBlocks.push_back(block.get());
    _pool.push_back(std::move(block));
  }
  fireBlock = fireBlocks.front();
  fireBlocks.pop_front();
}

// Pending types are used up before anything is drawn at random. With hasBrick the odds are tried
// first, and ODDS_DRAW_NORMAL from them falls through to the plain draw; the starting blocks pass
// false and skip the odds.
int GameController::GenFireNum(bool hasBrick) {
  if (!fireNums.empty()) {
    const int type = fireNums.front();
    fireNums.pop_front();
    return type;
  }
  if (hasBrick) {
    const int draw = GameControllerOdds::randPercent().Rand(world.Random());
    if (draw != ODDS_DRAW_NORMAL) return draw;
  }
  return world.Random().Range(0, 6);
}

// Reuses the landed block as the new spare, which brings the queue back to two waiting after
// PrepareBlock took one out. A type is drawn even when the tutorial then replaces it, so a pending
// type is used up either way.
void GameController::PutBlock(FireBlock& block) {
  block.Reset();
  block.node().SetWorldPosition(firePointPos(2));
  fireBlocks.push_back(&block);
  block.InitWith(GenFireNum(true));
  if (const IGuide* g = guide(); g && g->fire3() != -1) block.InitWith(g->fire3());
}

void GameController::PrepareBlock() {
  if (fireBlocks.size() < 2) {
    Logger::LogErrorFormat("GameController.PrepareBlock {0} blocks waiting; the queue is broken", fireBlocks.size());
    _FireReady();
    return;
  }
  fireBlock = fireBlocks.front();
  fireBlocks.pop_front();
  auto join = eng::Join::Make(world.scheduler, [this] { _FireReady(); }, _life.Token());
  fireBlock->Prepare1(firePointPos(0), join->Add());
  fireBlocks.front()->Prepare2(firePointPos(1), join->Add());
  join->Seal();
}

// ---------------------------------------------------------------------------------------
// Targeting.

void GameController::StartTargeting() {
  isTargeting = true;
  aimingTarget.TargetingStart();
  const int t = _wall->TargetingStart(fireBlock->Type(), aimingTarget.AimingPoint());
  _aiming->ShowPath(XMUtils::ValidShoot(fireBlock->Type(), t));
  if (IGuide* g = guide()) g->OnAimStart();
}

void GameController::MoveTargeting(glm::vec2 nowScreenPos, glm::vec2 lastScreenPos) {
  aimingTarget.TargetingMove();
  const WallView view{parts.camera, parts.wallTrans, parts.canvas.ScreenSize()};
  aimingTarget.LogicPos(DragStep(aimingTarget.LogicPos(), nowScreenPos, lastScreenPos, view));
  ShowTargeting();
}

void GameController::ShowTargeting() {
  const int t = _wall->TargetingMove(fireBlock->Type(), aimingTarget.AimingPoint());
  _aiming->ShowPath(XMUtils::ValidShoot(fireBlock->Type(), t));
  _aiming->UpdatePath();
}

void GameController::OverTargeting() {
  isTargeting = false;
  _aiming->ClearPath();
  aimingTarget.TargetingOver();
  _wall->TargetingOver(fireBlock->Type(), aimingTarget.AimingPoint());
  // Aimed into the air, the block goes to the cell where it comes to rest: the aim
  // target's box goes down there with it, so the flight ends on it, and the next aim
  // starts from where this shot went.
  const int cell = _wall->TargetIndex();
  if (cell == Wall::targeting_none || Wall::Position2Index(aimingTarget.AimingPoint()) == cell) return;
  glm::vec3 onCell = aimingTarget.AimingPoint();
  onCell.y = Wall::Index2Position(cell).y;
  aimingTarget.MoveTo(onCell);
}

void GameController::CancelTargeting() {
  if (!isTargeting) return;
  OverTargeting();
  if (IGuide* g = guide()) g->OnAimCancel();
}

void GameController::OnTouchDown(eng::Finger&) {
  if (_gameState != GameState::NOR || pauseCnt > 0) return;
  isTouchDown = true;
  if (_fireState == FireState::READY) StartTargeting();
}

void GameController::OnTouchMove(eng::Finger& finger) {
  if (!_isCanFireState() || !isTargeting || pauseCnt > 0) return;
  MoveTargeting(finger.screenPosition, finger.lastScreenPosition);
}

void GameController::OnTouchUp(eng::Finger&) {
  if (_gameState != GameState::NOR || pauseCnt > 0) return;
  isTouchDown = false;
  // Only a touch whose aim was started here launches: one that went down during the
  // entrance or under a dialog does not fire at a stale place.
  if (_fireState != FireState::READY || !isTargeting) return;
  OverTargeting();
  Launch(_wall->GetAimingBlockPos());
}

void GameController::OnTouchCancel(eng::Finger&) {
  isTouchDown = false;
  CancelTargeting();
}

void GameController::Launch(glm::vec3 targetPos) {
  _fireState = FireState::FIRE;
  OnCanFireStateChanged();
  const glm::vec3 v = _aiming->Shooting(targetPos);
  // Kept by reference because PrepareBlock below points fireBlock at the next block while this one
  // is in the air.
  FireBlock& fired = *fireBlock;
  fired.Fire(v);
  _flying = &fired;
  const float limit = _aiming->launchData().timeToTarget + kFlightGrace;
  _watchdog = world.scheduler.After(
      limit > kFlightGrace ? limit : kFlightGrace,
      [this, &fired] {
        // Zeroed first, so that OnFireReach does not try to cancel the timer that is already
        // running.
        _watchdog = 0;
        if (_flying != &fired) return;
        Logger::LogErrorFormat("GameController.Launch the block did not reach the aim target in {0:f2} s; landed",
                               _aiming->launchData().timeToTarget + kFlightGrace);
        OnFireReach(fired);
      },
      eng::TimeKind::Scaled, _life.Token());
  PrepareBlock();
  SafeSndMgr::fire();
  if (IGuide* g = guide()) g->OnFire();
}

void GameController::OnFireReach(FireBlock& block) {
  // One arrival per launch: a second contact, or a block that was not launched, is not
  // a landing.
  if (_flying != &block) return;
  _flying = nullptr;
  if (_watchdog) {
    world.scheduler.Cancel(_watchdog);
    _watchdog = 0;
  }
  // In the tutorial a shot at another cell turns back here, before the wall is given the hit and
  // before PutBlock draws a type.
  if (const IGuide* g = guide(); g && _wall->TargetIndex() != g->target2()) {
    DoReachBack(block);
    return;
  }
  DoFireReach(block);
}

void GameController::DoFireReach(FireBlock& block) {
  beginEarning();
  const XMGet* hit = _wall->OnGet(block.node().WorldPosition(), block.Type());
  // What the hit earns is worked out here, once, from its record. Every draw keeps its
  // place in the seeded sequence: the grid's refills, the hit's own rewards, the next
  // fire type, then the chain's rewards.
  XMEarned earned;
  if (hit) XMEarn(*hit, XMEarnPart::Hit, &world.Random(), earned);
  PutBlock(block);
  if (!hit) {
    // The wall took no hit: nothing changed, and no replay end will come.
    Logger::LogError("GameController.DoFireReach the wall ignored the hit; play goes on");
    if (IGuide* g = guide()) g->OnFireReach();  // the same step again
    _MGameFire(true);
    _doMergeDone(false);
    return;
  }
  XMEarn(*hit, XMEarnPart::Chain, &world.Random(), earned);
  _mergePending = true;
  // The new grid and queue, then what the hit earned, in one write; the HUD counts the
  // score in as the replay shows each merge and cleared number.
  _MGameHit(hit->Reach());
  creditEarned(earned);
}

// ---------------------------------------------------------------------------------------
// The queue's types.

std::vector<int> GameController::FireQueue() const {
  // This is the order in which InitFireBlocks takes types, so the list put back into fireNums
  // rebuilds the same blocks. A block in flight is in neither place, and its type is absent until
  // it lands.
  std::vector<int> queue;
  if (fireBlock) queue.push_back(fireBlock->Type());
  for (const FireBlock* b : fireBlocks) queue.push_back(b->Type());
  queue.insert(queue.end(), fireNums.begin(), fireNums.end());
  return queue;
}

// Only the types move; the blocks stay at their points. With current 3, next 5, spare 2 and 7
// pending, a bomb gives bomb, 3, 5 and then 2, 7 pending. Working from the back reads each type
// before it is overwritten. During a flight just one block waits, so the call is logged and
// ignored.
void GameController::ChangeFireType(int blockType, bool flush) {
  if (!fireBlock || fireBlocks.size() < 2) {
    Logger::LogErrorFormat("GameController.ChangeFireType blockType: {0} before the queue exists; ignored", blockType);
    return;
  }
  const int t = fireBlock->Type();
  fireNums.push_front(fireBlocks.back()->Type());
  fireBlocks.back()->InitWith(fireBlocks.front()->Type());
  fireBlocks.front()->InitWith(t);
  fireBlock->InitWith(blockType);
  _MGameFire(flush);
}

void GameController::ChangeFireType(PropType propType, bool flush) {
  switch (propType) {
    case PropType::BOMB:
      ChangeFireType(Def::BLOCK_TYPE_BOMB, flush);
      return;
    case PropType::HORIZONTAL:
      ChangeFireType(Def::BLOCK_TYPE_HORIZONTAL, flush);
      return;
    case PropType::VERTICAL:
      ChangeFireType(Def::BLOCK_TYPE_VERTICAL, flush);
      return;
  }
  Logger::AssertFormat(false, "GameController.ChangeFireType propType: {0} not handled", static_cast<int>(propType));
}
