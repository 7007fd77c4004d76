#include "game/gallery_layout.h"

#include "play/game_layout.h"
#include "rules/def.h"
#include "rules/xm_utils.h"

namespace gallery {

std::vector<int> CatalogueTypes() {
  std::vector<int> types;
  for (const auto& [type, color] : Def::blockColors()) types.push_back(type);  // the map keeps them sorted
  return types;
}

// Entry 13 lands in column 1, row 6.
glm::ivec2 CatalogueCell(int i) { return {i % Def::GRID_WIDTH, Def::GRID_HEIGHT - 1 - i / Def::GRID_WIDTH}; }

glm::vec3 CellCenter(glm::ivec2 cell) {
  return {XMUtils::CellX(cell.x), XMUtils::CellY(cell.y), 0};
}

glm::vec3 CellWorld(glm::ivec2 cell) { return CellCenter(cell) + glm::vec3(0, 0, game_layout::kWallsZ); }

}  // namespace gallery
