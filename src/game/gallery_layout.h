#pragma once
#include <glm/glm.hpp>

#include <vector>

// Where the gallery puts things: shared by the gallery screen and its end-to-end test.
namespace gallery {

// The camera, the wall group and the field of view are the game's (play/game_layout.h).
// The badge drawn over the first block's top-right corner (UI units).
constexpr float kBadgeSize = 80;
// The see-through aim marker stands over this catalogue entry (16k, as red as the first).
constexpr int kMarkedEntry = 13;
constexpr float kMarkerAlpha = 0.35f;

// The 29 catalogue types in gallery order: 0 to 19, then the special codes.
std::vector<int> CatalogueTypes();
// Cell of the i-th catalogue entry: six to a row from the top row (8) down.
glm::ivec2 CatalogueCell(int i);
// Centre of cell (col, row) in the wall group's frame.
glm::vec3 CellCenter(glm::ivec2 cell);
// The same point in the world (the wall group stands at depth game_layout::kWallsZ).
glm::vec3 CellWorld(glm::ivec2 cell);

}  // namespace gallery
