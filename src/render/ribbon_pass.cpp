#include "render/ribbon_pass.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

#include "render/pictures.h"

namespace {

const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Scene quads (the wall's backdrop among them) cover much of the screen: they get a
// program of their own, since a software rasteriser runs every branch of a shader on
// every pixel. The other modes draw thin or small things and share one program (each
// program costs the rasteriser's compiler about a megabyte): 0 soft ribbon with a
// bright core (trails, plain lines), 1 dot texture, 3 a round glow (a trail's head),
// 4 a label picture tinted (scene text).
const char* kFlatFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const char* kFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform int uMode;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  if (uMode == 1) {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uTex, vUV).a);
    return;
  }
  if (uMode == 4) {
    vec4 t = texture(uTex, vUV);
    fragColor = vec4(t.rgb * vColor.rgb, t.a * vColor.a);
    return;
  }
  if (uMode == 3) {
    float r = length(vUV * 2.0 - 1.0);
    float glow = 1.0 - smoothstep(0.0, 1.0, r);
    fragColor = vec4(mix(vColor.rgb, vec3(1.0), glow * glow), vColor.a * glow);
    return;
  }
  float across = abs(vUV.y - 0.5) * 2.0;
  float a = 1.0 - smoothstep(0.55, 1.0, across);
  vec3 core = mix(vColor.rgb, vec3(1.0), 0.35 * (1.0 - across));
  fragColor = vec4(core, vColor.a * a);
}
)";

const glm::vec4 kTrailHead{1.f, 0.85f, 0.2f, 1.f}, kTrailTail{1.f, 0.5f, 0.1f, 0.f};
// A trail near the camera (a coin flying to the counter) keeps a small size on screen:
// widths and the head's glow radius at most these fractions of the distance to the eye.
constexpr float kTrailMaxWidth = 0.012f, kHeadMaxRadius = 0.012f;
constexpr float kHeadAlpha = 0.5f;

glm::vec4 sampleGradient(const std::vector<ColorKey>& g, float t) {
  if (g.empty()) return glm::vec4(1.f);
  if (t <= g.front().t) return g.front().color;
  for (size_t i = 1; i < g.size(); ++i)
    if (t <= g[i].t) {
      const float span = std::max(1e-6f, g[i].t - g[i - 1].t);
      return glm::mix(g[i - 1].color, g[i].color, (t - g[i - 1].t) / span);
    }
  return g.back().color;
}

// The unit side of a camera-facing segment along `dir` at `at`; zero for no segment.
glm::vec3 segmentSide(glm::vec3 dir, glm::vec3 at, glm::vec3 eye) {
  const glm::vec3 s = glm::cross(dir, eye - at);
  const float len = glm::length(s);
  return len > 1e-8f ? s / len : glm::vec3(0);
}

// Offset of a ribbon's edge from point `at`, per unit of half width: a mitre joining
// the segments from `before` and to `after`, so a sharp corner keeps the full width
// (up to kMitreLimit half widths at its tip).
glm::vec3 cornerSide(glm::vec3 before, glm::vec3 at, glm::vec3 after, glm::vec3 eye) {
  constexpr float kMitreLimit = 3;
  const glm::vec3 in = segmentSide(at - before, at, eye), out = segmentSide(after - at, at, eye);
  if (in == glm::vec3(0) && out == glm::vec3(0)) return {0, 1, 0};
  if (in == glm::vec3(0)) return out;
  if (out == glm::vec3(0)) return in;
  const glm::vec3 sum = in + out;
  const float len = glm::length(sum);
  if (len < 1e-4f) return in;  // the strip turns straight back
  const glm::vec3 mitre = sum / len;
  return mitre / std::max(glm::dot(mitre, in), 1.f / kMitreLimit);
}

}  // namespace

RibbonPass::RibbonPass(LabelCache& labels) : _labels(labels) {
  for (bool flat : {false, true}) {
    Program& p = _programs[flat ? 1 : 0];
    p.prog = BuildProgram(flat ? "ribbon flat" : "ribbon", kVertex, flat ? kFlatFragment : kFragment);
    if (!p.prog) return;
    p.uViewProj = glGetUniformLocation(p.prog.id(), "uViewProj");
    p.uMode = glGetUniformLocation(p.prog.id(), "uMode");
    glUseProgram(p.prog.id());
    glUniform1i(glGetUniformLocation(p.prog.id(), "uTex"), 0);
  }
  glUseProgram(0);
  std::tie(_vao, _vbo) = NewVertexArray(
      sizeof(Vertex), {{3, offsetof(Vertex, pos)}, {2, offsetof(Vertex, uv)}, {4, offsetof(Vertex, color)}});
  _dot = GlTexture(pictures::LineDot(), true);
}


void RibbonPass::Build(const std::vector<glm::vec3>& pts, const std::vector<float>& widths,
                       const std::vector<glm::vec4>& colors, const std::vector<float>& us, glm::vec3 eye, bool loop,
                       std::vector<Vertex>& out) {
  const size_t n = pts.size();
  if (n < 2) return;
  // A closed strip's first and last points are one corner between its last and first segments.
  const bool closed = loop && n > 3;
  auto prev = [&](size_t i) { return i > 0 ? pts[i - 1] : closed ? pts[n - 2] : pts[i]; };
  auto next = [&](size_t i) { return i + 1 < n ? pts[i + 1] : closed ? pts[1] : pts[i]; };
  for (size_t i = 0; i + 1 < n; ++i) {
    const glm::vec3 s0 = cornerSide(prev(i), pts[i], next(i), eye) * widths[i] * 0.5f;
    const glm::vec3 s1 = cornerSide(prev(i + 1), pts[i + 1], next(i + 1), eye) * widths[i + 1] * 0.5f;
    const Vertex a{pts[i] - s0, {us[i], 0}, colors[i]}, b{pts[i] + s0, {us[i], 1}, colors[i]};
    const Vertex c{pts[i + 1] - s1, {us[i + 1], 0}, colors[i + 1]}, d{pts[i + 1] + s1, {us[i + 1], 1}, colors[i + 1]};
    out.insert(out.end(), {a, c, d, a, d, b});
  }
}

bool RibbonPass::ok() const {
  for (const Program& p : _programs)
    if (!p.prog) return false;
  return true;
}

void RibbonPass::flush(const std::vector<Vertex>& verts, int mode) {
  if (verts.empty()) return;
  const Program& p = _programs[mode == kFlat ? 1 : 0];
  glUseProgram(p.prog.id());
  glUniformMatrix4fv(p.uViewProj, 1, GL_FALSE, glm::value_ptr(_viewProj));
  glUniform1i(p.uMode, mode);
  StreamVertices(verts);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(verts.size()));
}

void RibbonPass::begin(const SceneCamera& cam) {
  _viewProj = cam.viewProj;
  glBindVertexArray(_vao.id());
  glBindBuffer(GL_ARRAY_BUFFER, _vbo.id());
  glActiveTexture(GL_TEXTURE0);
}

void RibbonPass::Draw(const std::vector<LineDraw>& lines, const std::vector<TrailDraw>& trails,
                      const std::vector<QuadDraw>& quads, const SceneCamera& cam) {
  if (!ok() || (lines.empty() && trails.empty() && quads.empty())) return;
  begin(cam);
  glBindTexture(GL_TEXTURE_2D, _dot.id());

  _scratch.clear();
  for (const QuadDraw& q : quads) {
    auto corner = [&](float x, float y) { return glm::vec3(q.world * glm::vec4(x, y, 0, 1)); };
    const Vertex a{corner(-0.5f, -0.5f), {0, 0.5f}, q.color}, b{corner(0.5f, -0.5f), {0, 0.5f}, q.color};
    const Vertex c{corner(0.5f, 0.5f), {0, 0.5f}, q.color}, d{corner(-0.5f, 0.5f), {0, 0.5f}, q.color};
    _scratch.insert(_scratch.end(), {a, b, c, a, c, d});
  }
  flush(_scratch, kFlat);

  std::vector<glm::vec3> pts;
  std::vector<float> widths, us;
  std::vector<glm::vec4> colors;
  for (bool textured : {false, true}) {
    _scratch.clear();
    for (const LineDraw& l : lines) {
      if (l.textured != textured || l.points.size() < 2) continue;
      pts = l.points;
      // An outline may repeat its first point at the end or not: both close once.
      if (l.loop && glm::distance(pts.front(), pts.back()) > 1e-6f) pts.push_back(pts.front());
      float total = 0;
      us.assign(1, 0.f);
      for (size_t i = 1; i < pts.size(); ++i) us.push_back(total += glm::length(pts[i] - pts[i - 1]));
      colors.clear();
      for (float& u : us) {
        colors.push_back(sampleGradient(l.gradient, total > 0 ? u / total : 0));
        u = u * l.texRepeatPerUnit - l.texOffset;
      }
      widths.assign(pts.size(), l.width);
      Build(pts, widths, colors, us, cam.position, l.loop, _scratch);
    }
    flush(_scratch, textured ? 1 : 0);
  }

  struct Head {
    glm::vec3 pos;
    glm::vec4 color;
    float width;
  };
  std::vector<Head> heads;
  _scratch.clear();
  for (const TrailDraw& t : trails) {
    pts.clear(), widths.clear(), colors.clear(), us.clear();
    for (const TrailPoint& p : t.points) {
      const float life = t.lifeTime > 0 ? std::clamp(p.age / t.lifeTime, 0.f, 1.f) : 1.f;
      if (life >= 1.f) continue;
      pts.push_back(p.pos);
      widths.push_back(std::min(t.width * (1.f - 0.8f * life), kTrailMaxWidth * glm::distance(p.pos, cam.position)));
      colors.push_back(t.gradient.empty() ? glm::mix(kTrailHead, kTrailTail, life) : sampleGradient(t.gradient, life));
      us.push_back(0);
    }
    Build(pts, widths, colors, us, cam.position, false, _scratch);
    if (!pts.empty() && t.points.back().age < t.lifeTime) heads.push_back({pts.back(), colors.back(), t.width});
  }
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);  // trails glow
  flush(_scratch, 0);
  // A soft round glow on each trail's head, facing the camera.
  _scratch.clear();
  for (const Head& h : heads) {
    const glm::vec3 dir = glm::normalize(h.pos - cam.position);
    const float radius = std::min(h.width * 2.f, kHeadMaxRadius * glm::distance(h.pos, cam.position));
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), dir)) * radius;
    const glm::vec3 up = glm::normalize(glm::cross(dir, right)) * radius;
    // Dimmed: the heads add up, and several arriving together must not drown the counter.
    const glm::vec4 c{glm::vec3(h.color), h.color.a * kHeadAlpha};
    const Vertex a{h.pos - right - up, {0, 0}, c}, b{h.pos + right - up, {1, 0}, c};
    const Vertex d{h.pos + right + up, {1, 1}, c}, e{h.pos - right + up, {0, 1}, c};
    _scratch.insert(_scratch.end(), {a, b, d, a, d, e});
  }
  flush(_scratch, 3);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(0);
}

void RibbonPass::DrawTexts(const std::vector<TextDraw>& texts, const SceneCamera& cam) {
  if (!ok() || texts.empty()) return;
  constexpr int kPx = 64;  // rasterised size; the cap height of a font is about 0.7 of it
  begin(cam);
  for (const TextDraw& t : texts) {
    const GlTexture* tex = _labels.Get(t.text, kPx, t.outline ? 4 : 0, true);
    if (!tex) continue;
    const float h = t.capHeight * float(tex->height()) / (0.7f * kPx);
    const float w = h * float(tex->width()) / float(tex->height());
    auto at = [&](float x, float y) { return glm::vec3(t.world * glm::vec4(x * w, y * h, 0, 1)); };
    // The label picture's rows run top to bottom.
    const Vertex a{at(-0.5f, -0.5f), {0, 1}, t.color}, b{at(0.5f, -0.5f), {1, 1}, t.color};
    const Vertex c{at(0.5f, 0.5f), {1, 0}, t.color}, d{at(-0.5f, 0.5f), {0, 0}, t.color};
    _scratch.assign({a, b, c, a, c, d});
    glBindTexture(GL_TEXTURE_2D, tex->id());
    flush(_scratch, 4);
  }
  glBindVertexArray(0);
}
