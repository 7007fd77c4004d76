// The running-game snapshot in the player record, edited in place and saved.
#include <algorithm>

#include "play/game_controller.h"
#include "save/data_mgr.h"

namespace {

// The saved `mt` must bring real-brick generation back as it was: after a 1024 the
// model generates them while its highest type got may still read 0, and a resumed
// wall only generates for 9 or 10.
int savedMaxType(const Wall& wall, int maxType) {
  const XMGrid& grid = wall.Grid();
  if (grid.genRealBrickState == GenRealBrickState::GENING && maxType < 9) return 9;
  return maxType;
}

}  // namespace

void GameController::UpdateGameData(bool flush) { DataMgr::Inst().UpdateGameData(gameData(), flush); }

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
