#include "render/ribbon_pass.h"

#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

namespace {

// The ribbon round a unit square in the z = 0 plane (first point repeated at the end),
// seen from in front, 0.1 wide.
std::vector<RibbonPass::Vertex> square(bool loop) {
  const std::vector<glm::vec3> pts = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
  const std::vector<float> widths(pts.size(), 0.1f), us(pts.size(), 0.f);
  const std::vector<glm::vec4> colors(pts.size(), glm::vec4(1));
  std::vector<RibbonPass::Vertex> out;
  RibbonPass::Build(pts, widths, colors, us, {0.5f, 0.5f, -10}, loop, out);
  return out;
}

bool hasVertexAt(const std::vector<RibbonPass::Vertex>& v, glm::vec2 p) {
  for (const auto& x : v)
    if (glm::distance2(glm::vec2(x.pos), p) < 1e-6f) return true;
  return false;
}

}  // namespace

// Every corner of a closed outline, the one where it starts included, is mitred: the
// edges meet at the outer and inner corner points, half a width out along both axes.
TEST(RibbonPass, ClosedOutlineTurnsEveryCornerWithAMitre) {
  const auto closed = square(true);
  EXPECT_EQ(closed.size(), 4u * 6u);
  for (glm::vec2 c : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) {
    const glm::vec2 out = c + 0.05f * glm::sign(c - glm::vec2(0.5f));
    const glm::vec2 in = c - 0.05f * glm::sign(c - glm::vec2(0.5f));
    EXPECT_TRUE(hasVertexAt(closed, out)) << "outer corner " << c.x << "," << c.y;
    EXPECT_TRUE(hasVertexAt(closed, in)) << "inner corner " << c.x << "," << c.y;
  }
  // An open strip through the same five points ends square at its start: no mitre there.
  const auto open = square(false);
  EXPECT_FALSE(hasVertexAt(open, {-0.05f, -0.05f}));
  EXPECT_TRUE(hasVertexAt(open, {1.05f, -0.05f}));
}
