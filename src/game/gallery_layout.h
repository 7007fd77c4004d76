#pragma once
#include <glm/glm.hpp>

#include <vector>

// Where the gallery puts things: shared by the gallery screen and its end-to-end test.
namespace gallery {

// The camera's default adjustment: height, distance, pitch (degrees) and the wall
// group's depth.
constexpr glm::vec3 kCameraPosition{0, 2.2537f, -4.1231f};
constexpr float kCameraPitch = 7.4386f;
constexpr float kWallsZ = 5;
// Vertical field of view: the six columns fill well over half of a portrait screen and
// the top row stays clear of the title bar.
constexpr float kFovY = 50;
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
// The same point in the world (the wall group stands at depth kWallsZ).
glm::vec3 CellWorld(glm::ivec2 cell);

}  // namespace gallery
