/*
 * Lists the block types in order and places them on the game grid, from index to cell to scene
 * position.
 */
#include "app/gallery_layout.h"

#include "rules/def.h"

namespace gallery {

std::vector<int> CatalogueTypes() {
  std::vector<int> types;
  for (const auto& [type, color] : Def::blockColors()) types.push_back(type);  // the map keeps them sorted
  return types;
}

// Fills rows left to right from the top down: i = GRID_WIDTH starts the second row.
glm::ivec2 CatalogueCell(int i) { return {i % Def::GRID_WIDTH, Def::GRID_HEIGHT - 1 - i / Def::GRID_WIDTH}; }

glm::vec3 CellCenter(glm::ivec2 cell) {
  return {float(cell.x) * Def::CELL_SIZE - 1.1625f, float(cell.y) * Def::CELL_SIZE + 0.225f, 0};
}

glm::vec3 CellWorld(glm::ivec2 cell) { return CellCenter(cell) + glm::vec3(0, 0, kWallsZ); }

}  // namespace gallery
