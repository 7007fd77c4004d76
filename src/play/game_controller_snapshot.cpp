// The running-game snapshot in the player record, edited in place and saved.
#include <algorithm>

#include "play/game_controller.h"
#include "play/saved_game.h"
#include "save/data_mgr.h"

namespace {

// The saved `mt` must bring real-brick generation back as it was.
int savedMaxType(const Wall& wall, int maxType) { return SavedMaxType(wall.Grid().genRealBrickState, maxType); }

}  // namespace

void GameController::UpdateGameData(bool flush) {
  if (guide()) {
    // A lesson's shot is no best: a lesson left half way starts over from nothing.
    if (flush) DataMgr::Inst().SaveGame();
  } else {
    DataMgr::Inst().UpdateGameData(gameData(), flush);
  }
  // The whole record went to disk, the economy's unsaved credits with it.
  if (flush) _economy.MarkSaved();
}

void GameController::_MGameFire(bool flush) {
  gameData().fireNums = FireQueue();
  UpdateGameData(flush);
}

void GameController::_MGameGrids(const MWall& mWall, bool flush) {
  MGame& game = gameData();
  game.grids.assign(mWall.Grid().begin(), mWall.Grid().end());
  game.score = std::min(SCORE_MAX, game.score + std::max(0, mWall.Score()));
  game.end = mWall.Reach();
  game.mt = savedMaxType(*_wall, mWall.MaxType());
  UpdateGameData(flush);
}

void GameController::UpdateMGame(const MWall& mWall, bool flush) {
  _MGameFire(false);
  _MGameGrids(mWall, false);
  UpdateGameData(flush);
}

void GameController::_MGameRevive(const MWall& mWall) {
  MGame& game = gameData();
  game.end = mWall.Reach();
  game.score = std::min(SCORE_MAX, game.score + std::max(0, mWall.Score()));
  game.grids.assign(mWall.Grid().begin(), mWall.Grid().end());
  game.mt = savedMaxType(*_wall, mWall.MaxType());
  game.revive = std::clamp(game.revive + 1, 0, REVIVE_MAX);
  UpdateGameData(true);
}
