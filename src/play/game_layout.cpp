#include "play/game_layout.h"

#include <glm/gtc/matrix_transform.hpp>

#include "ground/logger.h"
#include "play/aiming_target.h"
#include "play/ballistics.h"
#include "play/fire_block.h"
#include "rules/def.h"

namespace game_layout {

glm::mat4 DefaultWallToWorld() { return glm::translate(glm::mat4(1), kWallPosition); }

namespace {

// The eight corners of a block of edge `size` centred at `at`.
void addCube(std::vector<glm::vec3>& out, glm::vec3 at, float size) {
  const float h = size / 2;
  for (const float x : {-h, h})
    for (const float y : {-h, h})
      for (const float z : {-h, h}) out.push_back(at + glm::vec3(x, y, z));
}

}  // namespace

std::vector<glm::vec3> FramePoints() {
  std::vector<glm::vec3> local;
  const glm::vec2 half = kPaneSize / 2.f;
  for (const float x : {-half.x, half.x}) {
    for (const float y : {-half.y, half.y}) local.push_back(kPaneCenter + glm::vec3(x, y, 0));
    for (const float y : {-kRedLineThickness / 2, kRedLineThickness / 2}) local.push_back(kRedLine + glm::vec3(x, y, 0));
  }
  for (const int col : {0, XMUtils::MaxCols - 1}) addCube(local, {CellCenterX(col), CellCenterY(XMUtils::MaxRows - 1), 0}, Def::BLOCK_SIZE);
  const glm::mat4 wallToWorld = DefaultWallToWorld();
  std::vector<glm::vec3> world;
  for (const glm::vec3& p : local) world.push_back(glm::vec3(wallToWorld * glm::vec4(p, 1)));
  // The current block at full size, the next one at its smaller scale.
  addCube(world, kFirePoints[0], Def::BLOCK_SIZE);
  addCube(world, kFirePoints[1], Def::BLOCK_SIZE * FireBlock::fire2Scale);
  return world;
}

ApexReport LowestApex(glm::vec3 firePoint, const glm::mat4& wallToWorld) {
  ApexReport worst;
  bool first = true;
  for (int row = 0; row <= 7; ++row) {
    for (int col = 0; col < XMUtils::MaxCols; ++col) {
      const glm::vec3 local = glm::vec3(CellCenterX(col), CellCenterY(row), 0) + AimingTarget::aming_offet;
      const glm::vec3 aim = glm::vec3(wallToWorld * glm::vec4(local, 1));
      const float apex = ballistics::ApexHeight(firePoint, aim);
      // The first cell is taken unconditionally, since the report's initial 0 is no measurement
      // and would beat every positive apex. On a tie the earlier cell stays.
      if (first || apex < worst.minApex) worst = {apex, XMUtils::ColRow2Index(col, row)};
      first = false;
    }
  }
  return worst;
}

bool CheckLayout(glm::vec3 firePoint, const glm::mat4& wallToWorld) {
  const ApexReport r = LowestApex(firePoint, wallToWorld);
  if (r.minApex >= ballistics::kMinApex) return true;
  Logger::LogErrorFormat("game_layout.CheckLayout cell {0} has apex {1:f3} over the fire point, below {2:f2}", r.cell,
                         r.minApex, ballistics::kMinApex);
  return false;
}

}  // namespace game_layout
