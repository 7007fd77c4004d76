#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/node.h"
#include "engine/tween_mgr.h"

// The outline of the bomb's 3 x 3 area while a bomb is aimed: a closed line through
// corner points in its node's frame (the wall's), its dotted texture scrolling round.
class LineArea {
 public:
  static constexpr const char* tag_line = "b_line";

  // `line` is the outline's node; it gets the outline's look unless it already
  // carries a line strip.
  LineArea(eng::Node& line, eng::TweenMgr& tweens);
  ~LineArea();
  LineArea(const LineArea&) = delete;
  LineArea& operator=(const LineArea&) = delete;

  // Clears the outline and starts the endless scroll: three texture lengths a second.
  void Start();
  void DrawPath(const std::vector<glm::vec3>& posList);
  void ClearPath();

  eng::Node& node() const { return _line; }
  const std::vector<glm::vec3>& Points() const;

  // The bomb outline's look: red dots, closed, in the node's local frame.
  static eng::LineStrip Style();

 private:
  eng::LineStrip& strip() const;

  eng::Node& _line;
  eng::LifeToken _lineLife;
  eng::TweenMgr& _tweens;
};
