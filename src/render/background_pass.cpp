#include "render/background_pass.h"

#include <cmath>
#include <vector>

#include "render/gl_util.h"

namespace {

// Plain interpolated colour: the backdrop covers most of the screen, so it must be the
// cheapest pass there is on a software rasteriser.
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;    // normalised device coordinates
layout(location = 1) in vec4 aColor;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = vec4(aPos, 1.0, 1.0);
}
)";

const char* kFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

struct Vertex {
  glm::vec2 pos;
  glm::vec4 color;
};

const glm::vec3 kClear{0.10f, 0.11f, 0.24f};
const glm::vec3 kTop{0.13f, 0.16f, 0.33f};
const glm::vec3 kBottom{0.21f, 0.15f, 0.35f};

glm::vec4 gradient(float ndcY, float lift) {
  return glm::vec4(glm::mix(kBottom, kTop, ndcY * 0.5f + 0.5f) + glm::vec3(lift), 1.f);
}

// A square with cut corners (an octagon reads as a soft rounded square at this contrast).
void square(std::vector<Vertex>& out, glm::vec2 c, glm::vec2 half) {
  const float cut = 0.3f;
  const glm::vec2 pts[8] = {{-1 + cut, -1}, {1 - cut, -1}, {1, -1 + cut}, {1, 1 - cut},
                            {1 - cut, 1},   {-1 + cut, 1}, {-1, 1 - cut}, {-1, -1 + cut}};
  const Vertex centre{c, gradient(c.y, 0.03f)};
  for (int i = 0; i < 8; ++i) {
    const glm::vec2 a = c + pts[i] * half, b = c + pts[(i + 1) % 8] * half;
    out.insert(out.end(), {centre, {a, gradient(a.y, 0)}, {b, gradient(b.y, 0)}});
  }
}

}  // namespace

BackgroundPass::BackgroundPass() {
  _prog = BuildProgram("background", kVertex, kFragment);
  if (!ok()) return;
  std::tie(_vao, _vbo) = NewVertexArray(sizeof(Vertex), {{2, offsetof(Vertex, pos)}, {4, offsetof(Vertex, color)}});
}


void BackgroundPass::Draw(const BackgroundDraw& bg, glm::vec2 viewport) {
  if (!ok() || !bg.visible) return;
  // One plain clear (nearly free even for a software rasteriser); the gradient lives in
  // the squares, which cover a tenth of the screen.
  glClearColor(kClear.r, kClear.g, kClear.b, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);
  std::vector<Vertex> verts;
  // One tile spans half the screen's height; four squares across a tile, rows staggered.
  // The offset scrolls the pattern by whole tiles.
  const float tileW = 2.f * viewport.y / viewport.x / std::max(0.01f, bg.tilingOffset.x) * 0.5f;  // in NDC x
  const float tileH = 1.f / std::max(0.01f, bg.tilingOffset.y);                                     // in NDC y
  const float cellW = tileW / 4, cellH = tileH / 4;
  const float shift = -(bg.tilingOffset.z - std::floor(bg.tilingOffset.z)) * tileW;
  for (int row = 0; row * cellH < 2.f + cellH; ++row) {
    const float y = -1.f + (float(row) + 0.5f) * cellH;
    const float stagger = (row % 2) ? cellW / 2 : 0;
    for (int col = -1; float(col) * cellW < 2.f + tileW; ++col) {
      const float x = -1.f + shift + stagger + (float(col) + 0.5f) * cellW;
      if (x < -1.f - cellW || x > 1.f + cellW) continue;
      const float size = 0.2f + 0.05f * float((row * 7 + ((col % 4) + 4) % 4 * 3) % 4);
      square(verts, {x, y}, glm::vec2(cellW, cellH) * size);
    }
  }
  glUseProgram(_prog.id());
  glBindVertexArray(_vao.id());
  glBindBuffer(GL_ARRAY_BUFFER, _vbo.id());
  StreamVertices(verts);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(verts.size()));
  glBindVertexArray(0);
}
