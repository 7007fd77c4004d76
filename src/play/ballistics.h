#pragma once
#include <array>
#include <glm/glm.hpp>

// The launch of a fired block: the velocity that carries it from a fire point to a
// target under gravity, with the apex a margin above the target (far targets get a
// higher arc), and the flight time. The one place of the ballistic formula; the
// controller's aim, the guide's demonstration arc and the gallery all use it.
struct LaunchData {
  glm::vec3 initialVelocity{0};
  float timeToTarget = 0;

  LaunchData() = default;
  LaunchData(glm::vec3 v, float t) : initialVelocity(v), timeToTarget(t) {}
  LaunchData& Set(glm::vec3 v, float t) {
    initialVelocity = v;
    timeToTarget = t;
    return *this;
  }
};

namespace ballistics {

// Apex heights below this have no real launch (or a needle-thin one): the margin is
// raised until the apex is at least this far above the fire point.
inline constexpr float kMinApex = 0.05f;

// The arc margin c: dz / 10 + 0.1, held to 0.35 .. 0.8.
float ArcMargin(float dz);
// The launch from `from` to `to` for gravity `g` (negative). A target so low that the
// apex would not rise above the fire point gets the lowest apex that does (kMinApex),
// so the result is always finite; `clamped` reports that it happened.
LaunchData Calculate(glm::vec3 from, glm::vec3 to, float g, bool* clamped = nullptr);
// The apex height over `from` before any clamping (the layout check: it must be >= kMinApex).
float ApexHeight(glm::vec3 from, glm::vec3 to);
// Where the block is `s` seconds after the launch.
glm::vec3 PointAt(glm::vec3 from, const LaunchData& launch, float g, float s);

inline constexpr int kArcPoints = 30;
// The drawn arc: kArcPoints points from `from` (first) to the target (last).
void ArcPoints(glm::vec3 from, const LaunchData& launch, float g, std::array<glm::vec3, kArcPoints>& out);

}  // namespace ballistics
