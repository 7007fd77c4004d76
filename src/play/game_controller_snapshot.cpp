// The running-game snapshot in the player record, edited in place and saved.
#include <algorithm>

#include "play/game_controller.h"
#include "play/saved_game.h"
#include "save/data_mgr.h"

void GameController::UpdateGameData(bool flush) {
  if (!flush) return;
  record().SaveGame();
  // The whole record went to disk, the economy's unsaved credits with it.
  _economy.MarkSaved();
}

void GameController::_MGameFire(bool flush) {
  gameData().fireNums = FireQueue();
  UpdateGameData(flush);
}

void GameController::_MGameGrids() {
  MGame& game = gameData();
  const XMGrid& grid = _wall->Grid();
  game.grids.assign(grid.gridType.begin(), grid.gridType.end());
  // The saved `mt` must bring real-brick generation back as it was.
  game.mt = SavedMaxType(grid.genRealBrickState, grid.MaxTypeGot());
}

void GameController::_MGameHit(bool reach) {
  gameData().fireNums = FireQueue();
  _MGameGrids();
  gameData().end = reach;
}

void GameController::_MGameRevive() {
  MGame& game = gameData();
  game.end = false;
  if (_wall->Started()) _MGameGrids();
  game.revive = std::clamp(game.revive + 1, 0, REVIVE_MAX);
}
