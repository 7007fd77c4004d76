#pragma once
#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/event.h"
#include "engine/join.h"
#include "engine/lifetime.h"
#include "engine/node.h"
#include "engine/world.h"
#include "rules/block_catalogue.h"
#include "rules/def.h"
#include "rules/xm_get.h"
#include "rules/xm_grid.h"
#include "save/player_data.h"
#include "scene/line_area.h"
#include "scene/trail_mgr.h"
#include "wall/block.h"
#include "wall/wall_fx.h"
#include "wall/wall_host.h"

// The wall of one game: owns the grid model and shows it as pooled blocks, turns aim
// positions into a target cell, resolves each landed block in the model at once and
// then replays the hit's record as animations, phase after phase: coin trails fly to the
// HUD's counter and the host shows the rewards at their places. What the hit earned is
// the session's to credit (xm_earned.h). Each replay ends with OnMergeCallback(reach).
//
// Every block position is local to `wallTrans`: columns along +x, rows along +y, the
// block centres in z = 0.
class Wall {
 public:
  static constexpr int MaxRows = 9;
  static constexpr int MaxCols = 6;
  static constexpr int kCells = MaxRows * MaxCols;
  static constexpr float cellSize = 0.465f;
  static constexpr float blockSize = Def::BLOCK_SIZE;
  static constexpr int targeting_none = -1;
  static constexpr const char* tag_punch = "wall_punch";
  // From the marker's place to the launch target: half a block towards the player, in
  // the wall's frame.
  static constexpr glm::vec3 aming_offet{0, 0, -0.225f};
  // Where pooled blocks wait, hidden: below the entry row.
  static constexpr glm::vec3 kPoolPosition{0, -3, 0};
  // The longest a reward dialog waits for coins still flying to the counter (a flight
  // across the screen takes about half of it).
  static constexpr float kCoinWait = 1.2f;

  // `wallTrans` is the wall object and its blocks' frame (punched on each hit); the
  // wall makes its blocks, the landing block, the aim marker, the pool's place and the
  // bomb outline under it. The trail manager and the host are borrowed for the wall's
  // whole life.
  Wall(eng::World& world, eng::Node& wallTrans, TrailMgr& trailMgr, IWallHost& host);
  ~Wall();
  Wall(const Wall&) = delete;
  Wall& operator=(const Wall&) = delete;

  // Raised once per hit when its replay has ended; the argument is the reach flag.
  eng::Event<bool> OnMergeCallback;

  int minType = 0;
  int maxType = 5;

  // The running game to build from; before Start. Paused until OnEnterDone.
  void InitWith(const MGame& gameData);
  // A fixed wall to start from instead of the saved one (the developer panel's test walls).
  void UseTestGrid(std::vector<int> grid) { _testGrid = std::move(grid); }
  // The start step: the grid model (saved game, debug level or tutorial), the 54 blocks.
  void Start();
  void OnEnterDone();

  // Targeting with the aim position in the wall's frame; each returns the block type in
  // the aimed cell (-1 empty). TargetingOver fixes the target cell. The aimed cell is the
  // one the block hits: aimed into the air above a column, a block that falls onto the
  // stack is shown, and fired, at the cell where it comes to rest.
  int TargetingStart(int fireType, glm::vec3 pos);
  int TargetingMove(int fireType, glm::vec3 pos);
  int TargetingOver(int fireType, glm::vec3 pos);
  int TargetIndex() const { return targetingIndex; }
  // The cell the highlight shows while aiming (-1 when none is shown).
  int ShownIndex() const;
  // The cell a block of `fireType` aimed at `pos` (the wall's frame) hits; -1 for a
  // position that is not a number.
  int AimedIndex(int fireType, glm::vec3 pos) const;
  // World position to launch at: the targeted cell, half a block in front of the wall.
  glm::vec3 GetAimingBlockPos() const;

  // A fired block of `type` touched the aim target at world position `pos`: resolves the
  // hit on the fixed target cell and starts its replay. Returns the hit's record (kept
  // until the next hit; the model, Grid(), already holds its outcome), or null when the
  // hit is ignored: no target fixed, or a replay still running. What the hit earns is
  // the session's to work out from the record (rules/xm_earned.h).
  const XMGet* OnGet(glm::vec3 pos, int type);
  // Empties rows 1 to 8 in the model at once; their blocks go after `viewDelay` seconds
  // of game time (the end dialog out of the way first), and `callback` runs when they
  // have gone and the rewards queued by them have been shown. Returns the blocks it
  // removes (ReviveList()), or null when it was ignored (before Start, or while a replay
  // runs): nothing was removed, and `callback` still runs.
  const std::vector<XMMarkList>* OnRevive(eng::Callback callback, float viewDelay = 0);

  // Cell geometry (the wall's frame); indexes -6 to -1 are the entry row under row 0.
  static glm::vec3 Index2Position(int index);
  static glm::vec3 ColRow2Position(int col, int row);
  // The cell of a position, clamped to the grid; -1 for a position that is not a number.
  static int Position2Index(glm::vec3 pos);
  static int TypeToScore(int type);
  // Draws the bomb's 3 x 3 outline around the cell when `type` is the bomb.
  void ShowArea(int type, int index);

  bool Pause() const { return isPaused; }
  bool Replaying() const { return _replaying; }
  bool Started() const { return xmGrid != nullptr; }
  const XMGrid& Grid() const { return *xmGrid; }
  XMGrid& Grid() { return *xmGrid; }
  // The record of the last hit (kept until the next one).
  const XMGet* LastGet() const { return _get ? &*_get : nullptr; }
  // The blocks the last revive removed.
  const std::vector<XMMarkList>& ReviveList() const { return _reviveList; }
  Block* BlockAt(int index) const;
  std::size_t PoolCount() const { return blockQueue.size(); }
  std::size_t BlockCount() const { return _allBlocks.size(); }
  const Block& BackBlock() const { return *backBlock; }
  eng::Node& AimingBlock() const { return *aimingBlock; }
  const LineArea& Area() const { return *lineArea; }
  const std::vector<glm::vec3>& AreaPosList() const { return areaPosList; }
  eng::Node& WallTrans() const { return wallTrans; }
  const WallFx& Fx() const { return *_fx; }
  // How many things the re-sync at the end of the last replay had to set right (0 when
  // the replay left the view equal to the model).
  int LastSyncFixes() const { return _lastSyncFixes; }

  // Stops a replay (or a revive's clear) that no longer makes progress: what it still
  // had to play is dropped, so no animation, delayed call, join or dialog answer of it
  // reaches the wall again, and every block is set at rest as the model holds it. The
  // replay's end is not raised: the caller carries on from here. False when none runs.
  bool AbortReplay();

 private:
  // Tests reach the view's bookkeeping through it, to check it and to break it.
  friend class WallTestAccess;

  // Building.
  void GenerateGrid();
  void InitBlocks();
  Block& makeBlock();
  void PutBlock(Block& block);
  Block& GetBlock();
  Block* take(int index);
  void placeAtRest(Block& block, int index);
  glm::vec3 cellWorld(int index) const;
  int cellType(int index) const;

  // Targeting.
  int SetAimingBlockPos(int fireType, glm::vec3 pos);
  void ShowAimingBlock();
  void HideAimingBlock();

  // Showing what the session credited.
  void AddCoinEffect(glm::vec3 from);
  void ShowGotDiag(eng::Callback callback);
  // Runs `then` once the coins in flight have landed (at most kCoinWait seconds on).
  void afterCoins(eng::Callback then);
  // A removed block: a coin flies its trail to the counter, a number's score is shown.
  void collect(int type, int index);
  // The score of a number of `type` shows (nothing for other types).
  void scored(int type);
  // A merge's new value `type` shows on `block`: its score, where it shows, the pass;
  // a 2048 or a 4096 is celebrated.
  void mergeShown(int type, const Block& block);
  // The wall takes the landing of a hit: a bomb shakes it.
  void landingPunch(const XMGet& get);

  // Hit effects (wall_effects.cpp).
  // The landing's sound, played as its effect starts.
  void landingSound(HitSound sound);
  void _OnGetMergeKick(const XMGet& data);
  void _OnDoubleNor(const XMGet& data);
  void doubleClear(const XMGet& data);
  void _OnGetHVC(const XMGet& data);
  void _doGetHVC(const std::vector<XMFMark>& getList, eng::Callback callback);
  void _OnGetElimate(const XMGet& data);
  void _OnGetRebound(const XMGet& data);

  // The chain replay (wall_replay.cpp).
  void StartMerge();
  void _Merge(const std::vector<XMMarkList>& mergeList, eng::Callback callback);
  void _Clear(const std::vector<XMMarkList>& clearList, eng::Callback callback);
  void _doClear(const std::vector<XMMarkList>& clearList, eng::Callback callback);
  void _ClearRealBrick(const XMMarkList& rbList, eng::Callback callback);
  void _Fall(const XMMarkList& fallList, eng::Callback callback);
  void _Fill(const XMMarkList& fillList, eng::Callback callback);
  // The pass the cursor is in, if any.
  const XMMerge* currentPass() const;
  void finishReplay();
  // Runs `then` now, or in the next frame when the replay ended inside the call that
  // started it, so the caller has its result before the completion reaches it.
  void afterReplay(eng::Callback then);
  // Makes the view equal to the model: one block at rest per occupied cell, showing its
  // type; every other block hidden in the pool.
  void SyncView();

  std::shared_ptr<eng::Join> newJoin(eng::Callback then);
  eng::Callback retireThen(Block* block, eng::Callback part);
  // Takes the block of `index` out of its cell and plays `anim` on it as a part of `join`,
  // back to the pool after; a cell that has lost its block is logged under `where` and skipped.
  void retire(const char* where, int index, eng::Join& join, void (Block::*anim)(eng::Callback) = &Block::Elimate);
  void missing(const char* where, int index) const;
  void unexpected(const char* where, const XMMark& mark) const;

  eng::World& world;
  eng::Node& wallTrans;
  TrailMgr& trailMgr;
  IWallHost& host;

  std::unique_ptr<Block> backBlock;
  eng::Node* aimingBlock = nullptr;
  eng::Node* blockPool = nullptr;
  eng::Node* lineNode = nullptr;
  std::unique_ptr<LineArea> lineArea;
  std::unique_ptr<WallFx> _fx;

  std::optional<MGame> gameData;
  std::optional<std::vector<int>> _testGrid;
  std::unique_ptr<XMGrid> xmGrid;
  int targetingIndex = targeting_none;
  std::vector<std::unique_ptr<Block>> _allBlocks;  // every block made, placed or pooled
  std::array<Block*, kCells> blocks{};
  std::deque<Block*> blockQueue;
  std::vector<glm::vec3> areaPosList;
  int lastAreaIndex = -1;
  int mergeSndIndex = 0;
  bool isPaused = false;
  int _coinsInFlight = 0;
  std::vector<eng::Callback> _afterCoins;

  // The replay: the hit's record, const while it plays, and a cursor into it.
  struct Cursor {
    std::size_t stage = 0;
    std::size_t pass = 0;
    int phase = 0;  // merges, clears, real-brick clear, fall
  };
  std::optional<XMGet> _get;
  std::vector<XMMarkList> _reviveList;
  Cursor _cursor;
  bool _replaying = false;
  bool _starting = false;  // inside OnGet or OnRevive
  int _lastSyncFixes = 0;

  eng::Lifetime _life;  // last: it goes first, so no join or dialog reaches a dying wall
};
