#include "play/game_controller.h"

#include <limits>
#include <utility>

#include "debug/test_level.h"
#include "ground/logger.h"
#include "play/saved_game.h"
#include "rules/xm_utils.h"
#include "save/data_mgr.h"

GameController::GameController(eng::World& world, const GameSceneParts& parts, IGameUI& gameUI, InputMgr& input,
                               RecordSource recordSource)
    : _record(std::move(recordSource)),
      world(world),
      parts(parts),
      gameUI(gameUI),
      input(input),
      aimingTarget(parts.aimingTarget),
      line(parts.line),
      firePoints(parts.firePoints),
      _economy([this](int blockType, bool flush) { ChangeFireType(blockType, flush); }, _record) {
  // Registered without owning: the screen that owns the old controller destroys it,
  // and the old one's destructor leaves this registration alone.
  _inst = this;
  world.physics.gravity = {0, gravity, 0};
  input.MultiTouch(false);
  input.TouchOverGUI(false);
  world.clock.SetTargetFrameRate(60);
  world.clock.SetTimeScale(1);
  pauseCnt = 0;
  _wall = std::make_unique<Wall>(world, parts.wallTrans, parts.trails, *this);
  if (parts.testLevel) _wall->UseTestGrid(parts.testLevel->grid);
  InitData();

  _subs.push_back(input.OnTouchDown.Subscribe([this](eng::Finger& f) { OnTouchDown(f); }));
  _subs.push_back(input.OnTouchMove.Subscribe([this](eng::Finger& f) { OnTouchMove(f); }));
  _subs.push_back(input.OnTouchUp.Subscribe([this](eng::Finger& f) { OnTouchUp(f); }));
  _subs.push_back(input.OnTouchCancel.Subscribe([this](eng::Finger& f) { OnTouchCancel(f); }));
  _subs.push_back(_wall->OnMergeCallback.Subscribe([this](bool reach) { OnMergeDone(reach); }));
  _subs.push_back(world.OnUpdate.Subscribe([this](float dt, float udt) { Update(dt, udt); }));
  // The aim point moves after the drag step that set its goal: the wall follows it.
  _subs.push_back(aimingTarget.OnFollow.Subscribe([this] {
    if (isTargeting) ShowTargeting();
  }));
  // The last chance to save before a kill: coins credited during a replay included.
  _subs.push_back(world.OnBackground.Subscribe([this] {
    record().SaveGame();
    _economy.MarkSaved();
  }));
}

GameController::~GameController() {
  _subs.clear();
  _economy.SetGameUI(nullptr);
  if (_watchdog) world.scheduler.Cancel(_watchdog);
  // The screen's clock outlives the controller: no pause stays behind.
  world.clock.SetTimeScale(1);
  if (_inst == this) _inst = nullptr;
}

MGame& GameController::gameData() const { return record().GameData(); }

void GameController::InitData() {
  DataMgr& store = record();
  MGame& game = gameData();
  if (game.end) {
    // The saved game had ended: a new one starts, saved with the first shot.
    store.ClearGame(false);
  }
  if (guide()) {
    // The lesson starts over on its own wall: a lesson left half way keeps no score.
    store.ClearGame(false);
  }
  CleanSavedGame(game);
  _economy.SetGameUI(&gameUI);
  _economy.Load();
  fireNums.assign(game.fireNums.begin(), game.fireNums.end());
  _wall->InitWith(game);
}

void GameController::Start() {
  if (_started) {
    Logger::LogError("GameController.Start called twice");
    return;
  }
  _started = true;
  aimingTarget.node().collider = eng::BoxCollider{{0, 0, 0}, glm::vec3(blockSize), true};
  _wall->Start();
  InitFireBlocks();
  // The arc ends where the launch will go: the highlighted cell, not the aim point.
  _aiming = std::make_unique<Aiming>(gravity, line, *firePoints[0], [this] { return _wall->GetAimingBlockPos(); });
  _fireState = FireState::PREPARE;
  _gameState = GameState::PREPARE;
  OnCanFireStateChanged();
  _economy.Load();  // shows the prop counts
  _economy.ShowCounters();
  // A first game's tutorial starts with the entrance.
  gameUI.Enter();
}

void GameController::OnCanFireStateChanged() { gameUI._UpdateBtnState(_isCanFireState()); }

void GameController::OnUIEnterDone() {
  if (_gameState != GameState::PREPARE) {
    Logger::LogErrorFormat("GameController.OnUIEnterDone in game state {0}; ignored", static_cast<int>(_gameState));
    return;
  }
  _gameState = GameState::NOR;
  _wall->OnEnterDone();
  if (record().Owed().empty()) {
    _ReadyForFire();
    return;
  }
  offerOwedAtStart();
}

void GameController::ClearGame() { record().ClearGame(true); }

void GameController::offerOwedAtStart() {
  // What a killed game had earned and not claimed comes first, in the order earned.
  _offeringOwed = true;
  input.CancelTouch();
  isTouchDown = false;
  _economy.OfferOwed(record().Owed());
  _economy.ShowGotDiag([life = _life.Token(), this] {
    if (life.expired() || !_offeringOwed) return;
    _offeringOwed = false;
    _ReadyForFire();
  });
}

void GameController::_FireReady() {
  if (++fireAnimCnt < 2) return;
  fireAnimCnt = 0;
  if (_gameState == GameState::END) {
    OnGameEnd();
  } else {
    _ReadyForFire();
  }
}

void GameController::_ReadyForFire() {
  _fireState = FireState::READY;
  if (isTouchDown && pauseCnt == 0) StartTargeting();
  OnCanFireStateChanged();
}

void GameController::Update(float dt, float unscaledDt) {
  if (_gameState == GameState::NOR && _aiming) _aiming->UpdatePath();
  if (!_started || Settled()) {
    _busyTime = 0;
    return;
  }
  const bool entrance = _gameState == GameState::PREPARE;
  // A replay waiting on the reward dialog waits on the player: that time is not counted.
  if (!entrance && (_wall->Pause() || _offeringOwed)) return;
  _busyTime += entrance ? unscaledDt : dt;
  if (_busyTime < (entrance ? kEntranceLimit : kSettleLimit)) return;
  Recover();
}

bool GameController::Settled() const {
  if (_gameState == GameState::NOR) return _fireState == FireState::READY;
  return _gameState == GameState::END && _endShown;
}

void GameController::Recover() {
  Logger::LogErrorFormat(
      "GameController.Recover no progress for {0:f1} s: game state {1}, fire state {2}, joins {3}, replay {4}, "
      "flight {5}, revive {6}",
      _busyTime, static_cast<int>(_gameState), static_cast<int>(_fireState), fireAnimCnt, _wall->Replaying(),
      _flying != nullptr, _reviving);
  _busyTime = 0;
  if (_gameState == GameState::PREPARE) {
    OnUIEnterDone();  // the entrance never reported its end
    return;
  }
  if (_flying) OnFireReach(*_flying);
  for (const auto& b : _pool) b->Settle();
  if (Settled()) return;
  if (_wall->AbortReplay()) {
    if (_reviving) {
      _reviving = false;
      _economy.SyncScore();
      _ReadyForFire();
      return;
    }
    if (_mergePending) OnMergeDone(_wall->LastGet() && _wall->LastGet()->Reach());
    _economy.OnAddCoinEffect();  // the trails that were cut off counted nothing
  }
  if (Settled()) return;
  // A join still holds out: the blocks are put in their places and play goes on.
  Logger::LogErrorFormat("GameController.Recover forced with {0} of 2 joins", fireAnimCnt);
  fireAnimCnt = 0;
  _mergePending = false;
  _reviving = false;
  fireBlock->node().SetWorldPosition(firePointPos(0));
  fireBlock->node().localScale = fireBlock->OriginScale();
  if (!fireBlocks.empty()) {
    fireBlocks.front()->node().SetWorldPosition(firePointPos(1));
    fireBlocks.front()->node().localScale = fireBlocks.front()->OriginScale() * FireBlock::fire2Scale;
  }
  if (_gameState == GameState::END) {
    OnGameEnd();
  } else {
    _ReadyForFire();
  }
}

// ---------------------------------------------------------------------------------------
// The end of a game and the revive.

void GameController::OnMergeDone(bool gameOver) {
  _mergePending = false;
  showWholeScore("OnMergeDone");
  const std::vector<OwedReward> left = takeHitRewards(std::numeric_limits<int>::max());
  if (!left.empty()) {
    // The replay passed fewer places than the record earned: they are shown now.
    Logger::LogErrorFormat("GameController.OnMergeDone {0} rewards were not shown by the replay; shown now",
                           left.size());
    _economy.OfferOwed(left);
  }
  if (IGuide* g = guide()) {
    g->Next();
    g->OnFireReach();
    // The lesson just ended: its score is the game's now, and the best follows it.
    if (!guide()) _economy.RaiseBest();
  }
  if (left.empty()) {
    _doMergeDone(gameOver);
    return;
  }
  _economy.ShowGotDiag([life = _life.Token(), this, gameOver] {
    if (!life.expired()) _doMergeDone(gameOver);
  });
}

void GameController::_doMergeDone(bool gameOver) {
  if (gameOver && _gameState != GameState::END) {
    _gameState = GameState::END;
    OnCanFireStateChanged();
  }
  _FireReady();
}

void GameController::OnGameEnd() {
  _endShown = true;
  isTouchDown = false;
  CancelTargeting();
  gameUI.ShowEnd([life = _life.Token(), this] {
    if (!life.expired()) OnRevive();
  });
}

void GameController::OnRevive() {
  if (_gameState != GameState::END) {
    Logger::LogErrorFormat("GameController.OnRevive in game state {0}; ignored", static_cast<int>(_gameState));
    return;
  }
  _fireState = FireState::PREPARE;
  _gameState = GameState::NOR;
  _endShown = false;
  _reviving = true;
  beginEarning();
  // The model and the record empty now; the blocks go once the end dialog is out of
  // the way, so the player sees the rows emptying.
  const std::vector<XMMarkList>* cleared = _wall->OnRevive(
      [life = _life.Token(), this] {
        if (life.expired() || !_reviving) return;
        _reviving = false;
        showWholeScore("OnRevive");
        _ReadyForFire();
      },
      gameUI.EndClosingSeconds() + kReviveAfterDialog);
  // The revive's question blocks draw their rewards where its clear always drew them.
  XMEarned earned;
  if (cleared) {
    earned = XMEarnClear(*cleared, &world.Random());
  } else {
    Logger::LogError("GameController.OnRevive the wall removed nothing; nothing is credited");
  }
  _MGameRevive();
  creditEarned(earned);
}

void GameController::showWholeScore(const char* where) {
  // The replay has shown every number it scored; anything short of the record is a
  // replay cut off (or a fault), and the rest shows now.
  if (_economy.ScoreShown() != _economy.Score())
    Logger::LogErrorFormat("GameController.{0} the replay showed a score of {1}, the record holds {2}; shown now",
                           where, _economy.ScoreShown(), _economy.Score());
  _economy.SyncScore(guide() == nullptr);
}

void GameController::OnAddScore(std::int64_t score) { _economy.OnAddScore(score, guide() == nullptr); }

void GameController::OnMergeShown(std::int64_t score, glm::vec3 at, int pass) {
  gameUI.ShowMergeScore(score, at);
  // The chain counter stands over the wall's middle, between the top two rows: nearly
  // always empty, since a block in the top row ends the game.
  gameUI.ShowChain(pass, parts.wallTrans.TransformPoint({0, (CellCenterY(7) + CellCenterY(8)) / 2, 0}));
}

// ---------------------------------------------------------------------------------------
// The pause.

void GameController::PauseGame() {
  world.clock.SetTimeScale(0);
  ++pauseCnt;
  // A finger held when a dialog opens is cancelled, not released: its lift is no shot,
  // and the next touch after the dialog starts a fresh aim.
  input.CancelTouch();
  CancelTargeting();
  isTouchDown = false;
}

void GameController::ResumeGame() {
  if (pauseCnt == 0) {
    Logger::AssertFormat(false, "GameController.ResumeGame pauseCnt: {0}, Should Pause before Resume", pauseCnt);
  }
  --pauseCnt;
  if (pauseCnt <= 0) {
    pauseCnt = 0;
    world.clock.SetTimeScale(1);
  }
}

void GameController::ResetPause() {
  world.clock.SetTimeScale(1);
  pauseCnt = 0;
}
