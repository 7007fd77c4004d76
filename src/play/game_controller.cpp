#include "play/game_controller.h"

#include <utility>

#include "ground/logger.h"
#include "play/game_restore.h"
#include "save/data_mgr.h"

GameController::GameController(eng::World& world, const GameSceneParts& parts, IGameUI& gameUI, InputMgr& input)
    : world(world),
      parts(parts),
      gameUI(gameUI),
      input(input),
      aimingTarget(parts.aimingTarget),
      line(parts.line),
      firePoints(parts.firePoints) {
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
  InitData();

  _subs.push_back(input.OnTouchDown.Subscribe([this](eng::Finger& f) { OnTouchDown(f); }));
  _subs.push_back(input.OnTouchMove.Subscribe([this](eng::Finger& f) { OnTouchMove(f); }));
  _subs.push_back(input.OnTouchUp.Subscribe([this](eng::Finger& f) { OnTouchUp(f); }));
  _subs.push_back(input.OnTouchCancel.Subscribe([this](eng::Finger& f) { OnTouchCancel(f); }));
  _subs.push_back(_wall->OnMergeCallback.Subscribe([this](bool reach) { OnMergeDone(reach); }));
  _subs.push_back(world.OnUpdate.Subscribe([this](float, float) { Update(); }));
  // The last chance to save before a kill: coins credited during a replay included.
  _subs.push_back(world.OnBackground.Subscribe([] { DataMgr::Inst().SaveGame(); }));
}

GameController::~GameController() {
  _subs.clear();
  if (_watchdog) world.scheduler.Cancel(_watchdog);
  // The screen's clock outlives the controller: no pause stays behind.
  world.clock.SetTimeScale(1);
  if (_inst == this) _inst = nullptr;
}

MGame& GameController::gameData() { return DataMgr::Inst().GameData(); }

void GameController::InitData() {
  _score = 0;
  _coin = 0;
  _scoreBest = 0;
  _bombCnt = _horiCnt = _vertCnt = 0;
  DataMgr& store = DataMgr::Inst();
  _coin = store.Coin();
  _bombCnt = store.BombCnt();
  _horiCnt = store.HoriCnt();
  _vertCnt = store.VertCnt();
  MGame& game = gameData();
  if (game.end) {
    // The saved game had ended: a new one starts, saved with the first shot.
    store.ClearGame(false);
  }
  CleanRestoredGame(game);
  _score = game.score;
  _scoreBest = store.ScoreBest();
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
  _aiming = std::make_unique<Aiming>(gravity, line, *firePoints[0], aimingTarget);
  _fireState = FireState::PREPARE;
  _gameState = GameState::PREPARE;
  OnCanFireStateChanged();
  gameUI.UpdateCoin(_coin, false);
  gameUI.UpdateScoreBest(_scoreBest, false);
  gameUI.UpdateScore(_score, false);
  gameUI.UpdateBombCnt(_bombCnt);
  gameUI.UpdateHoriCnt(_horiCnt);
  gameUI.UpdateVertCnt(_vertCnt);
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
  _ReadyForFire();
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

void GameController::Update() {
  if (_gameState == GameState::NOR && _aiming) _aiming->UpdatePath();
}

// ---------------------------------------------------------------------------------------
// The end of a game and the revive.

void GameController::OnMergeDone(bool gameOver) {
  // The coins and rewards the replay credited are saved with the record now.
  UpdateGameData(true);
  if (_score != gameData().score) {
    // The counter follows what the replay credited; the record is what was scored.
    Logger::LogErrorFormat("GameController.OnMergeDone score shown {0}, saved {1}; shown as saved", _score,
                           gameData().score);
    _score = gameData().score;
    gameUI.UpdateScore(_score, true);
  }
  if (IGuide* g = guide()) {
    g->Next();
    g->OnFireReach();
  }
  _doMergeDone(gameOver);
}

void GameController::_doMergeDone(bool gameOver) {
  if (gameOver && _gameState != GameState::END) {
    _gameState = GameState::END;
    OnCanFireStateChanged();
  }
  _FireReady();
}

void GameController::OnGameEnd() {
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
  const MWall& m = _wall->OnRevive([life = _life.Token(), this] {
    if (!life.expired()) _ReadyForFire();
  });
  _MGameRevive(m);
}

// ---------------------------------------------------------------------------------------
// The pause.

void GameController::PauseGame() {
  world.clock.SetTimeScale(0);
  ++pauseCnt;
  // An aim under a dialog must not turn into a shot when the finger is lifted.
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
