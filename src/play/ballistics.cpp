/*
 * Solves a throw from its apex rather than from an angle. The margin sets the apex, the apex sets
 * the rise and fall times, and their sum sets the horizontal speed. PointAt and ArcPoints retrace
 * that launch and need the same signed g.
 */
#include "play/ballistics.h"

#include <algorithm>
#include <cmath>

#include "ground/logger.h"

namespace ballistics {

float ArcMargin(float dz) { return std::min(std::max(dz / 10 + 0.1f, 0.35f), 0.8f); }

float ApexHeight(glm::vec3 from, glm::vec3 to) { return (to.y - from.y) + ArcMargin(to.z - from.z); }

LaunchData Calculate(glm::vec3 from, glm::vec3 to, float g, bool* clamped) {
  const glm::vec3 d = to - from;
  float c = ArcMargin(d.z);
  float h = d.y + c;
  const bool low = !(h >= kMinApex);  // NaN inputs count as low too
  if (low) {
    // A layout fault, not a player's: said once, or a drag would repeat it every frame.
    static bool told = false;
    if (!told) {
      told = true;
      Logger::LogErrorFormat("ballistics.Calculate apex {0:f4} over the fire point is below {1:f2}; raised", h,
                             kMinApex);
    }
    h = kMinApex;
    // The fall grows with the raised apex, so the path still ends at the target: d.y of -1 gives h
    // 0.05 and c 1.05.
    c = h - d.y;
  }
  if (clamped) *clamped = low;
  const float gAbs = std::abs(g) > 0 ? std::abs(g) : 30.0f;
  // From (0, 0, 0) to (0, 1, 5) with g -30, c is 0.6 and h 1.6: 0.33 s up, 0.2 s down, leaving at
  // 9.8 up and 9.5 forward.
  const float tUp = std::sqrt(2 * h / gAbs);
  const float tDown = std::sqrt(2 * std::max(c, 0.0f) / gAbs);
  const float t = tUp + tDown;
  const float vUp = std::sqrt(2 * gAbs * h);
  // Upwards against gravity: for g < 0 the vertical speed is +vUp.
  const float up = g >= 0 ? -vUp : vUp;
  if (!(t > 0) || !std::isfinite(d.x) || !std::isfinite(d.z)) return {glm::vec3(0, up, 0), t > 0 ? t : 0};
  return {glm::vec3(d.x / t, up, d.z / t), t};
}

glm::vec3 PointAt(glm::vec3 from, const LaunchData& launch, float g, float s) {
  return from + launch.initialVelocity * s + glm::vec3(0, g, 0) * (s * s / 2);
}

void ArcPoints(glm::vec3 from, const LaunchData& launch, float g, std::array<glm::vec3, kArcPoints>& out) {
  for (int i = 0; i < kArcPoints; ++i) {
    // Dividing by 29, not 30, puts the last point at the full flight time.
    const float s = static_cast<float>(i) / (kArcPoints - 1) * launch.timeToTarget;
    out[static_cast<std::size_t>(i)] = PointAt(from, launch, g, s);
  }
}

}  // namespace ballistics
