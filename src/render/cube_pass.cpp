#include "render/cube_pass.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <vector>


namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in mat4 iModel;  // takes locations 3 to 6
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iInk;
layout(location = 9) in vec4 iFace;
layout(location = 10) in vec4 iUsed;
uniform mat4 uViewProj;
uniform vec3 uCam;
out float vDiffuse;
out float vSpec;
out vec2 vUV;
flat out vec4 vColor;
flat out vec4 vInk;
flat out vec4 vFace;
flat out vec2 vUsed;
void main() {
  // Faces are flat, so lighting per corner costs little and looks the same.
  vec3 n = normalize(transpose(inverse(mat3(iModel))) * aNormal);
  vec4 world = iModel * vec4(aPos, 1.0);
  vec3 toLight = normalize(vec3(-0.35, 0.55, -0.75));
  vDiffuse = max(dot(n, toLight), 0.0);
  vec3 toEye = normalize(uCam - world.xyz);
  vSpec = pow(max(dot(n, normalize(toLight + toEye)), 0.0), 24.0);
  vUV = aUV;
  vColor = iColor;
  vInk = iInk;
  // Labels and icons go on the four upright faces; seen this steeply from above they
  // would only be specks on the top.
  vFace = abs(aNormal.y) > 0.5 ? vec4(iFace.xy, -1.0, iFace.w) : iFace;
  vUsed = iUsed.xy;
  gl_Position = uViewProj * world;
}
)";

const char* kFragment = R"(
in float vDiffuse;
in float vSpec;
in vec2 vUV;
flat in vec4 vColor;
flat in vec4 vInk;
flat in vec4 vFace;
flat in vec2 vUsed;
uniform highp sampler2DArray uTex;
out vec4 fragColor;
void main() {
  // A rounded-edge look: faces darken a little towards their rims.
  vec2 e = min(vUV, 1.0 - vUV);
  float rim = smoothstep(0.0, 0.09, min(e.x, e.y));
  // A soft sheen: each face a little lighter towards its top.
  float light = (0.5 + 0.5 * vDiffuse) * mix(0.72, 1.0, rim) * mix(0.9, 1.07, vUV.y);
  // Black bodies would lose every edge; lift them to a dark slate.
  vec3 body = max(vColor.rgb, vec3(0.09, 0.09, 0.11));
  vec3 col = body * light;
  vec2 uv = (vUV - 0.5) / vFace.xy + 0.5;
  if (vFace.z >= 0.0 && uv.x >= 0.0 && uv.x <= 1.0 && uv.y >= 0.0 && uv.y <= 1.0) {
    vec4 t = texture(uTex, vec3(uv.x * vUsed.x, (1.0 - uv.y) * vUsed.y, vFace.z));
    // Labels stay bright on every face; icons take the body's light.
    float lit = mix(mix(0.8, 1.0, vDiffuse), light, vFace.w);
    col = mix(col, t.rgb * vInk.rgb * lit, t.a * vInk.a);
  }
  col += vec3(0.22) * vSpec * rim;
  fragColor = vec4(col, vColor.a);
}
)";

struct Vertex {
  float px, py, pz, nx, ny, nz, u, v;
};

// A unit cube; each face's (u, v) runs left-to-right and bottom-to-top as seen from
// outside, so labels read upright on every face.
std::vector<Vertex> cubeVertices() {
  struct Face {
    glm::vec3 n, right, up;
  };
  const Face faces[] = {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
  std::vector<Vertex> out;
  for (const Face& f : faces) {
    auto corner = [&](float u, float v) {
      const glm::vec3 p = f.n * 0.5f + f.right * (u - 0.5f) + f.up * (v - 0.5f);
      return Vertex{p.x, p.y, p.z, f.n.x, f.n.y, f.n.z, u, v};
    };
    for (auto [u, v] : {std::pair{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}})
      out.push_back(corner(u, v));
  }
  return out;
}

}  // namespace

CubePass::CubePass(TextRasterizer& text) : _faces(text) {
  _prog = BuildProgram("cube", kVertex, kFragment);
  if (!ok()) return;
  _uViewProj = glGetUniformLocation(_prog.id(), "uViewProj");
  _uCam = glGetUniformLocation(_prog.id(), "uCam");
  _uTex = glGetUniformLocation(_prog.id(), "uTex");

  const auto verts = cubeVertices();
  std::tie(_vao, _vbo) =
      NewVertexArray(sizeof(Vertex), {{3, 0}, {3, 3 * sizeof(float)}, {2, 6 * sizeof(float)}}, verts);
  _instances = GlHandle::NewBuffer();
  glBindVertexArray(_vao.id());
  glBindBuffer(GL_ARRAY_BUFFER, _instances.id());
  // Per cube: four matrix columns, colour, ink, face, used part of the layer.
  constexpr size_t v4 = sizeof(glm::vec4);
  SetAttribs(3, sizeof(Instance), {{4, 0}, {4, v4}, {4, 2 * v4}, {4, 3 * v4}, {4, 4 * v4}, {4, 5 * v4}, {4, 6 * v4},
                                   {4, 7 * v4}}, 1);
  glBindVertexArray(0);
}


void CubePass::drawInstances(const std::vector<Instance>& instances) {
  if (instances.empty()) return;
  StreamVertices(instances);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 36, GLsizei(instances.size()));
}

void CubePass::Draw(const std::vector<CubeDraw>& cubes, const SceneCamera& cam) {
  if (!ok() || cubes.empty()) return;
  _faces.NextFrame();
  _solid.clear();
  _sorted.clear();
  for (const CubeDraw& c : cubes) {
    if (c.color.a <= 0) continue;
    const FaceLayers::Face f = _faces.For(c);
    const glm::vec4 ink = f.icon ? glm::vec4(1.f) : c.labelColor;
    const Instance inst{c.world, c.color, ink, {f.onFace, float(f.layer), f.icon ? 1.f : 0.f}, {f.used, 0, 0}};
    if (c.color.a < 1)
      _sorted.push_back({glm::distance(glm::vec3(c.world[3]), cam.position), inst});
    else
      _solid.push_back(inst);
  }
  std::stable_sort(_sorted.begin(), _sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  _seeThrough.clear();
  for (const auto& [distance, inst] : _sorted) _seeThrough.push_back(inst);

  glUseProgram(_prog.id());
  glUniformMatrix4fv(_uViewProj, 1, GL_FALSE, glm::value_ptr(cam.viewProj));
  glUniform3fv(_uCam, 1, glm::value_ptr(cam.position));
  glUniform1i(_uTex, 0);
  _faces.Bind();
  glBindVertexArray(_vao.id());
  glBindBuffer(GL_ARRAY_BUFFER, _instances.id());
  // Hidden faces cost a software rasteriser as much as visible ones.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  drawInstances(_solid);
  if (!_seeThrough.empty()) {
    // A marker sits exactly on its cell's block: pulled a little towards the eye, its
    // faces win over the block's, which then shows through them.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.f, -1.f);
    drawInstances(_seeThrough);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
}
