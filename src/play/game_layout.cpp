/*
 * Places the wall's frame in the world and measures how high shots rise over the fire point. The
 * check scans the aimable cells for the lowest apex and compares that one value with the limit.
 */
#include "play/game_layout.h"

#include <glm/gtc/matrix_transform.hpp>

#include "ground/logger.h"
#include "play/aiming_target.h"
#include "play/ballistics.h"

namespace game_layout {

glm::mat4 DefaultWallToWorld() { return glm::translate(glm::mat4(1), kWallPosition); }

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
