#pragma once
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "rules/xm_utils.h"

// Where the game screen puts things, in one place: the camera, the wall group, the
// three fire points and the aim target. The game screen and the gallery use it.
//
// Seen from the camera on a portrait screen the wall fills the upper part; the current
// block waits low and central in front of it, nearer the camera and so larger than a
// wall block; the next block sits to its right at 0.7 scale; the spare is parked below
// the bottom edge of the screen, out of sight.
namespace game_layout {

// The camera's default adjustment: height, distance, pitch (degrees).
constexpr glm::vec3 kCameraPosition{0, 2.2537f, -4.1231f};
constexpr float kCameraPitch = 7.4386f;
// Vertical field of view: the six columns fill well over half of a portrait screen and
// the top row stays clear of the title bar.
constexpr float kFovY = 50;
// The wall group (the wall's frame): row 0 rests on y = 0, the cells lie in z = kWallsZ.
constexpr float kWallsZ = 5;
constexpr glm::vec3 kWallPosition{0, 0, kWallsZ};
// The world gravity of the shot (world units per second squared, along y).
constexpr float kGravity = -30;

// Launch place (current block), next block, spare.
constexpr std::array<glm::vec3, 3> kFirePoints{{
    {0, -0.05f, 1.5f},
    {0.85f, -0.15f, 1.3f},
    {0, -2.6f, 0.6f},
}};

// The aim target's first place, in the wall's frame: the middle of the aimable area.
constexpr glm::vec3 kAimTargetStart{CellCenterX(2), CellCenterY(3), 0};

// The wall's backdrop in its frame: a dark pane behind the cells, reaching this far past
// the outer cell centres, and the red line along its top edge, in front of the blocks.
constexpr float kPaneMargin = 0.3f;
constexpr glm::vec3 kPaneCenter{(CellCenterX(0) + CellCenterX(5)) / 2, (CellCenterY(0) + CellCenterY(8)) / 2, 0.3f};
constexpr glm::vec2 kPaneSize{CellCenterX(5) - CellCenterX(0) + 2 * kPaneMargin,
                              CellCenterY(8) - CellCenterY(0) + 2 * kPaneMargin};
constexpr glm::vec3 kRedLine{kPaneCenter.x, CellCenterY(8) + 0.2625f, -0.26f};
constexpr float kRedLineThickness = 0.025f;

// What the picture of the game must hold, in world points, with the wall at rest (its
// punch on a hit may show): the pane's corners, the red line, the top row's blocks and
// the blocks at the first two fire points. The screen fits the camera's lens to them.
std::vector<glm::vec3> FramePoints();

// The layout check: the lowest apex height over the fire point among the aim points of
// the 48 aimable cells (columns 0 to 5, rows 0 to 7) of a wall whose frame maps cells
// to the world by `wallToWorld`, and the cell that has it.
struct ApexReport {
  float minApex = 0;
  int cell = -1;
};
ApexReport LowestApex(glm::vec3 firePoint, const glm::mat4& wallToWorld);
// True when every aimable cell has an apex of at least ballistics::kMinApex; logs the
// worst cell otherwise. Cheap: the game runs it at start-up in debug builds.
bool CheckLayout(glm::vec3 firePoint, const glm::mat4& wallToWorld);
// The world transform of the wall group at kWallPosition.
glm::mat4 DefaultWallToWorld();

}  // namespace game_layout
