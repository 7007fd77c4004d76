#pragma once
#include <span>

#include <glm/glm.hpp>

#include "engine/drawable.h"
#include "engine/node.h"

// The aiming arc's renderer: draws the arc's points in the normal colours for a useful
// shot and in red for a useless one.
class LineDrawer {
 public:
  // `line` carries the arc's line strip; it gets the arc's look unless it has one.
  explicit LineDrawer(eng::Node& line);

  // Takes the strip's colours as the normal ones, shows them, and clears the arc.
  void Start();
  // colorNor = the strip's gradient as it is now; colorBad = the same keys in red.
  void InitColor();
  void UpdateColor(bool isNor);
  void DrawPath(std::span<const glm::vec3> posList, bool isNor);
  void ClearPath();

  bool IsNor() const { return isNor; }
  const eng::Gradient& ColorNor() const { return colorNor; }
  const eng::Gradient& ColorBad() const { return colorBad; }
  eng::LineStrip& Strip() const;

  // The arc's look: white dots brightening towards the target.
  static eng::LineStrip Style();
  // The same keys with every colour red, each key's alpha kept.
  static eng::Gradient Reddened(const eng::Gradient& g);

 private:
  eng::Node& _line;
  eng::Gradient colorNor;
  eng::Gradient colorBad;
  bool isNor = false;
};
