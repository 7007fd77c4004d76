#include "app/cube_pass.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <vector>

#include "app/pictures.h"

namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform mat3 uNormal;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUV;
void main() {
  vNormal = normalize(uNormal * aNormal);
  vWorld = (uModel * vec4(aPos, 1.0)).xyz;
  vUV = aUV;
  gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

// uMode: 0 body only, 1 label (white picture tinted by uLabelColor), 2 icon (own colours).
const char* kFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUV;
uniform vec4 uColor;
uniform int uMode;
uniform vec4 uLabelColor;
uniform vec2 uLabelScale;
uniform vec3 uCam;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 toLight = normalize(vec3(-0.35, 0.55, -0.75));
  float diffuse = max(dot(n, toLight), 0.0);
  vec3 toEye = normalize(uCam - vWorld);
  float spec = pow(max(dot(n, normalize(toLight + toEye)), 0.0), 48.0);
  // A rounded-edge look: faces darken a little towards their rims.
  vec2 e = min(vUV, 1.0 - vUV);
  float rim = smoothstep(0.0, 0.09, min(e.x, e.y));
  float light = (0.5 + 0.5 * diffuse) * mix(0.72, 1.0, rim);
  vec3 body = uColor.rgb;
  // Black bodies would lose every edge; lift them to a dark slate.
  body = max(body, vec3(0.09, 0.09, 0.11));
  vec3 col = body * light;
  if (uMode == 1) {
    vec2 uv = (vUV - 0.5) / uLabelScale + 0.5;
    if (uv.x >= 0.0 && uv.x <= 1.0 && uv.y >= 0.0 && uv.y <= 1.0) {
      vec4 t = texture(uTex, vec2(uv.x, 1.0 - uv.y));
      vec3 ink = t.rgb * uLabelColor.rgb * mix(0.8, 1.0, diffuse);
      col = mix(col, ink, t.a * uLabelColor.a);
    }
  } else if (uMode == 2) {
    vec2 uv = (vUV - 0.5) / 0.92 + 0.5;
    if (uv.x >= 0.0 && uv.x <= 1.0 && uv.y >= 0.0 && uv.y <= 1.0) {
      vec4 t = texture(uTex, vec2(uv.x, 1.0 - uv.y));
      col = mix(col, t.rgb * light, t.a);
    }
  }
  col += vec3(0.22) * spec * rim;
  fragColor = vec4(col, uColor.a);
}
)";

// Eight packed floats; the constructor's offsets of 0, 3 and 6 floats depend on this order.
struct Vertex {
  float px, py, pz, nx, ny, nz, u, v;
};

// A unit cube; each face's (u, v) runs left-to-right and bottom-to-top as seen from
// outside, so labels read upright on every face.
std::vector<Vertex> cubeVertices() {
  struct Face {
    glm::vec3 n, right, up;
  };
  // In each row right x up is -n, so in a left-handed view (x right, y up, z away) the corners run
  // counter-clockwise seen from outside. Draw culls by that winding: a flipped axis would make the
  // face vanish.
  const Face faces[] = {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
  std::vector<Vertex> out;
  for (const Face& f : faces) {
    // For the first face, u = 1 and v = 0 give (0.5, -0.5, -0.5), its lower right corner.
    auto corner = [&](float u, float v) {
      const glm::vec3 p = f.n * 0.5f + f.right * (u - 0.5f) + f.up * (v - 0.5f);
      return Vertex{p.x, p.y, p.z, f.n.x, f.n.y, f.n.z, u, v};
    };
    // Two triangles a face, so 36 vertices in all, the count drawInstances passes to GL.
    for (auto [u, v] : {std::pair{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}})
      out.push_back(corner(u, v));
  }
  return out;
}

}  // namespace

CubePass::CubePass(LabelCache& labels, TextRasterizer& text) : _labels(labels) {
  _prog = BuildProgram("cube", kVertex, kFragment);
  if (!_prog) return;
  _uMvp = glGetUniformLocation(_prog, "uMvp");
  _uModel = glGetUniformLocation(_prog, "uModel");
  _uNormal = glGetUniformLocation(_prog, "uNormal");
  _uColor = glGetUniformLocation(_prog, "uColor");
  _uMode = glGetUniformLocation(_prog, "uMode");
  _uLabelColor = glGetUniformLocation(_prog, "uLabelColor");
  _uLabelScale = glGetUniformLocation(_prog, "uLabelScale");
  _uCam = glGetUniformLocation(_prog, "uCam");
  _uTex = glGetUniformLocation(_prog, "uTex");

  const auto verts = cubeVertices();
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(Vertex)), verts.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(6 * sizeof(float)));
  glBindVertexArray(0);

  for (size_t k = 0; k < _icons.size(); ++k) _icons[k] = GlTexture(pictures::KindIcon(CubeKind(k), text));
}

CubePass::~CubePass() {
  if (_vbo) glDeleteBuffers(1, &_vbo);
  if (_vao) glDeleteVertexArrays(1, &_vao);
  if (_prog) glDeleteProgram(_prog);
}

void CubePass::Draw(const std::vector<CubeDraw>& cubes, const SceneCamera& cam) {
  if (!_prog || cubes.empty()) return;
  glUseProgram(_prog);
  glBindVertexArray(_vao);
  glUniform3fv(_uCam, 1, glm::value_ptr(cam.position));
  glUniform1i(_uTex, 0);
  glActiveTexture(GL_TEXTURE0);
  for (const CubeDraw& c : cubes) {
    const glm::mat4 mvp = cam.viewProj * c.world;
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(c.world)));
    glUniformMatrix4fv(_uMvp, 1, GL_FALSE, glm::value_ptr(mvp));
    glUniformMatrix4fv(_uModel, 1, GL_FALSE, glm::value_ptr(c.world));
    glUniformMatrix3fv(_uNormal, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4fv(_uColor, 1, glm::value_ptr(c.color));
    int mode = 0;
    if (c.kind != CubeKind::Normal && _icons[size_t(c.kind)]) {
      mode = 2;
      glBindTexture(GL_TEXTURE_2D, _icons[size_t(c.kind)].id());
    } else if (const GlTexture* t = _labels.Get(c.label, 96, c.outline ? 7 : 0, true)) {
      mode = 1;
      // Fit the label into 80 % of the face width and 56 % of its height, keeping its shape.
      const float aspect = float(t->width()) / float(std::max(1, t->height()));
      float w = 0.8f, h = w / aspect;
      if (h > 0.56f) h = 0.56f, w = h * aspect;
      glUniform2f(_uLabelScale, w, h);
      glUniform4fv(_uLabelColor, 1, glm::value_ptr(c.labelColor));
      glBindTexture(GL_TEXTURE_2D, t->id());
    }
    glUniform1i(_uMode, mode);
    glDrawArrays(GL_TRIANGLES, 0, 36);
  }
  glBindVertexArray(0);
}
