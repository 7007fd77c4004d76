#include "play/saved_game.h"

#include <algorithm>

#include "ground/logger.h"
#include "rules/block_catalogue.h"
#include "rules/def.h"
#include "rules/xm_utils.h"

namespace {

bool stands(int type, Stands where) {
  const BlockKind* kind = FindBlockKind(type);
  return kind && (kind->stands & where);
}

}  // namespace

bool IsFireType(int type) {
  if (type >= Def::BLOCK_TYPE_NOR_MIN && type <= Def::BLOCK_TYPE_NOR_MAX) return true;
  return stands(type, kInFire);
}

bool IsWallType(int type) {
  if (type >= Def::BLOCK_CELL_NONE && type < Def::blockColorsNorCnt) return true;
  return stands(type, kOnWall);
}

namespace {

bool cleanQueue(std::vector<std::int32_t>& fireNums) {
  // remove_if keeps the order of the entries that stay: 3, 10105, 0 becomes 3, 0.
  const auto bad = std::remove_if(fireNums.begin(), fireNums.end(), [](int type) {
    if (IsFireType(type)) return false;
    Logger::LogErrorFormat("CleanSavedGame drops fire type {0} from the queue", type);
    return true;
  });
  if (bad == fireNums.end()) return false;
  fireNums.erase(bad, fireNums.end());
  return true;
}

bool cleanGrid(std::vector<std::int32_t>& grids) {
  // An empty grid is accepted as it is and does not count as a change.
  if (grids.empty()) return false;
  if (grids.size() != static_cast<std::size_t>(Def::GRID_SIZE)) {
    Logger::LogErrorFormat("CleanSavedGame grid has {0} cells, a new wall starts", grids.size());
    grids.clear();
    return true;
  }
  const auto bad = std::find_if(grids.begin(), grids.end(), [](int type) { return !IsWallType(type); });
  if (bad == grids.end()) return false;
  // Logged before clear(), which invalidates the iterator.
  Logger::LogErrorFormat("CleanSavedGame grid cell {0} holds type {1}, a new wall starts", bad - grids.begin(), *bad);
  grids.clear();
  return true;
}

}  // namespace

bool CleanSavedGame(MGame& game) {
  // Both results are taken before the ||, which would otherwise skip the grid whenever the queue
  // had changed.
  const bool queueChanged = cleanQueue(game.fireNums);
  const bool gridChanged = cleanGrid(game.grids);
  return queueChanged || gridChanged;
}

int SavedMaxType(GenRealBrickState state, int maxTypeGot) {
  const bool gening = state == GenRealBrickState::GENING;
  // The type is kept when CanGenRB already agrees with the state. Otherwise GENING with a type it
  // refuses gives 9, and another state with a type it accepts gives 0.
  if (XMUtils::CanGenRB(maxTypeGot) == gening) return maxTypeGot;
  constexpr int kFirstGeningType = 9;  // the 1024 block starts real-brick generation
  return gening ? kFirstGeningType : 0;
}
