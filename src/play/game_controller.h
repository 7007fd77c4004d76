#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/event.h"
#include "engine/lifetime.h"
#include "engine/node.h"
#include "engine/scheduler.h"
#include "engine/world.h"
#include "play/aiming.h"
#include "play/aiming_target.h"
#include "play/economy.h"
#include "play/fire_block.h"
#include "play/igame_ui.h"
#include "play/input_mgr.h"
#include "play/line_drawer.h"
#include "play/session.h"
#include "rules/def.h"
#include "rules/xm_earned.h"
#include "save/player_data.h"
#include "save/stores.h"
#include "scene/trail_mgr.h"
#include "wall/wall.h"
#include "wall/wall_host.h"

struct Level;

namespace eng {
class Canvas;
struct Camera;
}

// What the game screen builds for the controller, borrowed for the controller's life.
struct GameSceneParts {
  eng::Node& wallTrans;  // the wall's frame; the wall builds its blocks under it
  TrailMgr& trails;
  AimingTarget& aimingTarget;  // its node lies in the wall's frame
  LineDrawer& line;
  eng::Node& fireParent;  // the fire blocks are made under it
  std::array<eng::Node*, 3> firePoints;
  const eng::Canvas& canvas;  // the screen's size
  const eng::Camera& camera;  // with the wall's frame: where a drag moves the aim
  // The developer panel's fixed test wall and first two shots, when one is chosen: the
  // screen decides, so the session and the wall never read the debug switches.
  const Level* testLevel = nullptr;
};

// Runs one game on the game screen: the two state variables, the fire queue, aiming
// and launching, handing each landed shot to the wall, the running-game snapshot, the
// nested pause, the end of a game and its revive. It owns the wall and the three fire
// blocks; the HUD and the input manager are borrowed.
//
// Life: construct (restores or starts the game, hands it to the wall), then Start()
// once (builds the wall, the fire blocks and the arc, plays the HUD's entrance).
class GameController final : public ISession, public IWallHost {
 public:
  static constexpr int Fire_Block_Show_Cnt = 2;
  static constexpr int Fire_Block_Pool_Cnt = 3;
  static constexpr float gravity = -30;
  static constexpr float blockSize = Def::BLOCK_SIZE;
  // A flight that has not touched the aim target this long after its computed arrival
  // lands where it is, so no layout or physics fault leaves the game waiting.
  static constexpr float kFlightGrace = 0.5f;
  // A launch or a revive not back to ready (or to the end dialog) after this much game
  // time, dialogs excluded (the game is paused, or the wall waits on the reward dialog), is stuck on a join that will never complete: it is logged and
  // play recovers. The entrance gets the same on the real-time clock.
  static constexpr float kSettleLimit = 30;
  static constexpr float kEntranceLimit = 10;
  // A beat between the end dialog gone and the revive's rows going.
  static constexpr float kReviveAfterDialog = 0.05f;

  // The controller made last, while it lives. Never owning: the screen owns it.
  static GameController* Inst() { return _inst; }

  // `recordSource` reaches the player record the game is played on (the process's, or a
  // test's).
  GameController(eng::World& world, const GameSceneParts& parts, IGameUI& gameUI, InputMgr& input,
                 RecordSource recordSource);
  ~GameController() override;
  GameController(const GameController&) = delete;
  GameController& operator=(const GameController&) = delete;

  void Start();

  // ISession
  GameState gameState() const override { return _gameState; }
  FireState fireState() const override { return _fireState; }
  bool CanUsePropState() const override { return _isCanFireState(); }
  std::int64_t Score() const override { return _economy.Score(); }
  std::int64_t ScoreBest() const override { return _economy.ScoreBest(); }
  std::int32_t Coin() const override;
  std::int32_t propCnt(PropType type) const override;
  std::int32_t PropCost(PropType type) const override;
  bool hasEnoughCoin(PropType type) const override;
  void useProp(PropType type) override;
  void buyProp(PropType type, bool isDouble) override;
  void OnAddCoin(std::int32_t coin, bool updateUI, bool flush) override;
  // Adds to a prop's stock (clamped by the record), shows it, saves when flush.
  void addPropCnt(PropType type, std::int32_t cnt, bool flush);
  bool TrySpendCoin(std::int32_t coin, bool updateUI, bool flush) override;
  void PauseGame() override;
  void ResumeGame() override;
  void ResetPause() override;
  std::int32_t PauseCnt() const override { return pauseCnt; }
  void OnUIEnterDone() override;
  void ClearGame() override;

  // IWallHost
  void OnAddCoinEffect() override;
  void OnAddScore(std::int64_t score) override;
  void OnMergeShown(std::int64_t score, glm::vec3 at, int pass) override;
  // Offers the rewards of the running hit (or revive) that belong to this place.
  void ShowGotDiag(eng::Callback callback) override;
  bool OpensGotDiag() const override;
  glm::vec3 CoinPosition() const override { return gameUI.CoinPosition(); }
  bool HasGuide() const override { return guide() != nullptr; }
  const std::vector<int>& GuideLevel() const override;
  int GuideFillType(int col) const override;

  bool _isCanFireState() const { return _gameState == GameState::NOR && _fireState == FireState::READY; }
  void OnCanFireStateChanged();

  // Touch handlers (subscribed to the input manager).
  void OnTouchDown(eng::Finger& finger);
  void OnTouchMove(eng::Finger& finger);
  void OnTouchUp(eng::Finger& finger);
  void OnTouchCancel(eng::Finger& finger);

  void OnFireReach(FireBlock& block);
  void OnMergeDone(bool gameOver);

  // Puts a new block in front of the queue; every queued type moves one place back and
  // the one pushed off the spare becomes the next drawn.
  void ChangeFireType(int blockType, bool flush);
  void ChangeFireType(PropType propType, bool flush);

  // The fire queue as saved: current, next, spare, then the pending types.
  std::vector<int> FireQueue() const;
  const FireBlock& CurrentBlock() const { return *fireBlock; }
  const std::deque<FireBlock*>& WaitingBlocks() const { return fireBlocks; }
  const std::deque<int>& PendingTypes() const { return fireNums; }
  bool IsTouchDown() const { return isTouchDown; }
  bool IsTargeting() const { return isTargeting; }
  int FireAnimCnt() const { return fireAnimCnt; }
  // Ready to fire, or the end dialog asked for: nothing the session waits on.
  bool Settled() const;
  // Game time spent since the session last settled.
  float BusyTime() const { return _busyTime; }
  // The watchdog's answer to a stuck session: lands a flight, completes preparations,
  // stops the replay, then forces ready (or the end) if a join still holds out.
  void Recover();
  // The launched block until its landing is handled.
  FireBlock* Flying() const { return _flying; }
  Wall& wall() const { return *_wall; }
  const GameEconomy& economy() const { return _economy; }
  const Aiming& aiming() const { return *_aiming; }
  // The running game in the store, reached afresh each time: a store reset frees it.
  MGame& gameData() const;

 private:
  void InitData();
  void InitFireBlocks();
  int GenFireNum(bool hasBrick);
  void PutBlock(FireBlock& block);
  void PrepareBlock();
  void _FireReady();
  void _ReadyForFire();
  void StartTargeting();
  void MoveTargeting(glm::vec2 nowScreenPos, glm::vec2 lastScreenPos);
  // The cell highlight, the bomb outline and the arc's colour for where the aim point
  // is now: a release fires at exactly the cell they show.
  void ShowTargeting();
  void OverTargeting();
  // Drops an aim in progress without a launch (a pause, a finger taken away).
  void CancelTargeting();
  void Launch(glm::vec3 targetPos);
  void DoFireReach(FireBlock& block);
  // A tutorial shot at the wrong cell: the three blocks go back, nothing else changes.
  void DoReachBack(FireBlock& block);
  // The tutorial while it runs, else null.
  IGuide* guide() const;
  void _doMergeDone(bool gameOver);
  // At a replay's end: the HUD shows the record's score whole (logged when it did not).
  void showWholeScore(const char* where);
  void OnGameEnd();
  void OnRevive();
  // The snapshot's parts, written into the record in place; only a flush saves it.
  void _MGameFire(bool flush);
  // The wall's grid and its real-brick state, as the model holds them now.
  void _MGameGrids();
  // A landed hit: the queue, the grid and whether the wall reached the red line.
  void _MGameHit(bool reach);
  // A revive: the grid, the game on, one more revive.
  void _MGameRevive();
  void UpdateGameData(bool flush);
  // What the landed hit or the revive earned, worked out once by the caller: handed to
  // the economy, which writes it with the snapshot in one save; its rewards offered at
  // their places in the replay.
  void creditEarned(const XMEarned& earned);
  // Before the wall takes a hit or a revive: its replay's places count from 0.
  void beginEarning();
  // The rewards of the running hit not offered yet, up to (and with) the replay's place.
  std::vector<OwedReward> takeHitRewards(int upToPoint);
  // The rewards still owed from before this game's start, offered before play goes on.
  void offerOwedAtStart();
  void Update(float dt, float unscaledDt);
  glm::vec3 firePointPos(int i) const { return firePoints[static_cast<std::size_t>(i)]->WorldPosition(); }

  DataMgr& record() const { return _record(); }

  static inline GameController* _inst = nullptr;

  RecordSource _record;  // first: the economy is built with it
  eng::World& world;
  GameSceneParts parts;
  IGameUI& gameUI;
  InputMgr& input;
  AimingTarget& aimingTarget;
  LineDrawer& line;
  std::array<eng::Node*, 3> firePoints;

  // Before the wall: the wall's host calls reach it until the wall is gone.
  GameEconomy _economy;
  std::unique_ptr<Wall> _wall;
  std::vector<std::unique_ptr<FireBlock>> _pool;  // the three fire blocks, for the scene
  FireBlock* fireBlock = nullptr;
  std::deque<FireBlock*> fireBlocks;
  std::deque<int> fireNums;
  std::unique_ptr<Aiming> _aiming;

  GameState _gameState = GameState::PREPARE;
  FireState _fireState = FireState::PREPARE;
  int fireAnimCnt = 0;
  bool isTouchDown = false;
  bool isTargeting = false;
  bool _started = false;
  FireBlock* _flying = nullptr;  // the launched block, until its arrival is handled
  eng::Scheduler::Id _watchdog = 0;
  float _busyTime = 0;
  bool _mergePending = false;  // a hit is in the wall and its replay end has not come
  bool _reviving = false;      // a revive's clear has not called back
  bool _endShown = false;      // the end dialog was asked for in this END
  std::vector<XMReward> _hitRewards;  // the running hit's rewards, offered in order
  std::size_t _hitOffered = 0;        // how many of them went to the dialog
  int _hitPoint = 0;                  // the replay's places for the dialog passed so far
  bool _offeringOwed = false;         // the start's dialog of rewards still owed is up

  std::int32_t pauseCnt = 0;

  std::vector<eng::Subscription> _subs;
  eng::Lifetime _life;  // last: goes first, so nothing bound to it reaches a dying controller
};
