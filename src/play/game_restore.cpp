/*
 * Screens a saved game in place before play resumes, with one predicate for queue types and one
 * for wall cells. A bad queue entry costs only itself, while a single bad cell costs the whole
 * wall.
 */
#include "play/game_restore.h"

#include <algorithm>

#include "ground/logger.h"
#include "rules/def.h"

namespace {
constexpr int kGridNorMax = 19;  // the highest numbered block a wall can show
}

bool IsFireType(int type) {
  if (type >= Def::BLOCK_TYPE_NOR_MIN && type <= Def::BLOCK_TYPE_NOR_MAX) return true;
  switch (type) {
    case Def::BLOCK_TYPE_BRICK:
    case Def::BLOCK_TYPE_BOMB:
    case Def::BLOCK_TYPE_HORIZONTAL:
    case Def::BLOCK_TYPE_VERTICAL:
    case Def::BLOCK_TYPE_CLEAR:
    case Def::BLOCK_TYPE_DOUBLE:
      return true;
    default:
      return false;
  }
}

bool IsGridType(int type) {
  if (type >= Def::BLOCK_CELL_NONE && type <= kGridNorMax) return true;
  switch (type) {
    case Def::BLOCK_TYPE_COIN:
    case Def::BLOCK_TYPE_QUESTION:
    case Def::BLOCK_TYPE_BRICK:
    case Def::BLOCK_TYPE_BLOCK:
      return true;
    default:
      return false;
  }
}

bool CleanRestoredGame(MGame& game) {
  bool changed = false;
  // The remaining types keep their order and close up, so those behind a dropped entry move
  // forward. The count is logged before the erase, while the tail still exists.
  const auto bad = std::remove_if(game.fireNums.begin(), game.fireNums.end(), [](int t) { return !IsFireType(t); });
  if (bad != game.fireNums.end()) {
    Logger::LogErrorFormat("GameController.InitData {0} saved fire types cannot be fired; dropped",
                           game.fireNums.end() - bad);
    game.fireNums.erase(bad, game.fireNums.end());
    changed = true;
  }
  // An empty grid has nothing to check and is not reported as a change by itself.
  if (game.grids.empty()) return changed;
  const bool sized = static_cast<int>(game.grids.size()) == Def::GRID_SIZE;
  if (!sized || !std::all_of(game.grids.begin(), game.grids.end(), IsGridType)) {
    Logger::LogErrorFormat("GameController.InitData the saved wall ({0} cells) holds what a wall cannot; a new wall",
                           game.grids.size());
    game.grids.clear();
    // Goes with the dropped wall; the queue and the score are kept.
    game.mt = 0;
    changed = true;
  }
  return changed;
}
