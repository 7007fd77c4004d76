#include "render/ui_pass.h"

#include <glm/gtc/type_ptr.hpp>

#include <cmath>

#include "render/pictures.h"
#include "render/text_layout.h"
#include "ground/logger.h"

namespace {

const char* kVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform vec4 uRect;      // x, y, w, h in pixels, origin top left
uniform vec2 uViewport;
uniform vec4 uUV;        // u0, v0, u1, v1
out vec2 vUV;
out vec2 vLocal;
void main() {
  vec2 p = uRect.xy + aCorner * uRect.zw;
  vLocal = aCorner * uRect.zw;
  vUV = mix(uUV.xy, uUV.zw, aCorner);
  gl_Position = vec4(p.x / uViewport.x * 2.0 - 1.0, 1.0 - p.y / uViewport.y * 2.0, 0.0, 1.0);
}
)";

// A program per kind of quad, without branches: a software rasteriser runs every
// branch of a shader on every pixel. Each program also costs the rasteriser's compiler
// about a megabyte, so the rarer looks (a button's shading, a greyed picture) are
// switched on by a uniform factor in the program they share with the common one.
const char* kFlat = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// A rounded rectangle, its edge smoothed over a pixel; uShade 1 shades it as a button:
// lighter at the top, a darker lip along the bottom.
const char* kRound = R"(
in vec2 vLocal;
uniform vec4 uRect;
uniform vec4 uColor;
uniform float uRadius;
uniform float uShade;
out vec4 fragColor;
void main() {
  vec4 c = uColor;
  vec2 hs = uRect.zw * 0.5;
  vec2 q = abs(vLocal - hs) - hs + uRadius;
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
  c.a *= clamp(0.5 - d, 0.0, 1.0);
  float v = vLocal.y / uRect.w;
  float shade = mix(1.12, 0.88, v) * mix(1.0, 0.72, smoothstep(0.82, 0.9, v));
  c.rgb *= mix(1.0, shade, uShade);
  fragColor = c;
}
)";

// A picture or label; uGrey 1 greys it out.
const char* kPicture = R"(
in vec2 vUV;
uniform vec4 uColor;
uniform float uGrey;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  vec4 c = uColor * texture(uTex, vUV);
  float l = dot(c.rgb, vec3(0.3, 0.59, 0.11));
  fragColor = mix(c, vec4(vec3(l) * 0.8, c.a * 0.75), uGrey);
}
)";

// A greyed-out plain colour, worked out once here instead of for every pixel: the grey
// only mixes colour channels, so it makes the same picture before or after the shading.
glm::vec4 greyed(glm::vec4 c) {
  const float l = glm::dot(glm::vec3(c), glm::vec3(0.3f, 0.59f, 0.11f));
  return {glm::vec3(l * 0.8f), c.a * 0.75f};
}

// A label's cache key: its text at a size and a width.
std::string labelKey(const std::string& text, int px, int width) {
  std::string key = text;
  key += '\x1f';
  key += std::to_string(px) + ',' + std::to_string(width);
  return key;
}

}  // namespace

UiPass::Program::Program(const char* name, const std::string& fragment) {
  prog = BuildProgram(name, kVertex, fragment);
  if (!prog) return;
  uRect = glGetUniformLocation(prog.id(), "uRect");
  uViewport = glGetUniformLocation(prog.id(), "uViewport");
  uUV = glGetUniformLocation(prog.id(), "uUV");
  uColor = glGetUniformLocation(prog.id(), "uColor");
  uRadius = glGetUniformLocation(prog.id(), "uRadius");
  uShade = glGetUniformLocation(prog.id(), "uShade");
  uGrey = glGetUniformLocation(prog.id(), "uGrey");
  glUseProgram(prog.id());
  glUniform1i(glGetUniformLocation(prog.id(), "uTex"), 0);
}

UiPass::UiPass(LabelCache& labels, TextRasterizer& text) : _labels(labels), _text(text) {
  _programs[int(Kind::Flat)] = Program("ui flat", kFlat);
  _programs[int(Kind::Round)] = Program("ui round", kRound);
  _programs[int(Kind::Picture)] = Program("ui picture", kPicture);
  glUseProgram(0);
  const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
  std::tie(_vao, _vbo) = NewVertexArray(2 * sizeof(float), {{2, 0}}, corners);
}

bool UiPass::ok() const {
  for (const Program& p : _programs)
    if (!p.prog) return false;
  return true;
}

UiPass::Kind UiPass::kindOf(const Quad& q) {
  if (q.textured) return Kind::Picture;
  // A square-cornered rectangle on whole pixels has no edge to smooth.
  const auto whole = [](float v) { return v == std::round(v); };
  const bool aligned = whole(q.rect.x) && whole(q.rect.y) && whole(q.rect.w) && whole(q.rect.h);
  return q.radius <= 0 && aligned && !q.shaded ? Kind::Flat : Kind::Round;
}

void UiPass::quad(const Quad& q, glm::vec2 viewport) {
  const Kind kind = kindOf(q);
  const Program& p = _programs[int(kind)];
  if (kind != _bound) {
    glUseProgram(p.prog.id());
    glUniform2f(p.uViewport, viewport.x, viewport.y);
    _bound = kind;
  }
  const glm::vec4 color = q.grey && !q.textured ? greyed(q.color) : q.color;
  glUniform4f(p.uRect, q.rect.x, q.rect.y, q.rect.w, q.rect.h);
  glUniform4fv(p.uUV, 1, glm::value_ptr(q.uv));
  glUniform4fv(p.uColor, 1, glm::value_ptr(color));
  glUniform1f(p.uRadius, q.radius);
  glUniform1f(p.uShade, q.shaded ? 1.f : 0.f);
  glUniform1f(p.uGrey, q.grey ? 1.f : 0.f);
  glDrawArrays(GL_TRIANGLES, 0, 6);
}

UiPass::Picture UiPass::paint(const std::string& name) {
  const TextRasterizer::Busy busy(_text);  // painting is our own work, as text is
  Picture p;
  p.painted = pictures::Named(name, _text);
  ++_painted;
  if (p.painted.empty()) Logger::LogErrorFormat("UiPass: no picture named \"{0}\"; drawn as a plain colour", name);
  p.width = p.painted.width();
  p.height = p.painted.height();
  return p;
}

// A picture drawn at half its size or less samples only its smaller mip levels, so
// its largest level is left out: a quarter of the memory for the same pixels. Drawn
// larger later, it is uploaded again whole, from the painting kept for that. Uploaded
// when first drawn, as first drawn, whether painted then or ahead.
const GlTexture* UiPass::picture(const std::string& name, const UiRect& drawn) {
  auto it = _pictures.find(name);
  if (it == _pictures.end()) it = _pictures.emplace(name, paint(name)).first;
  Picture& p = it->second;
  const bool half = fitsHalf(p, drawn);
  if (p.width > 0 && (!p.tex || (p.halved && !half))) {
    const TextRasterizer::Busy busy(_text);  // uploading is counted with painting, as a label's is
    p.halved = !p.tex && half;
    p.tex = GlTexture(p.halved ? p.painted.halved() : p.painted);
    if (!p.halved) p.painted = {};  // whole, it is never uploaded again
  }
  return p.tex ? &p.tex : nullptr;
}

bool UiPass::fitsHalf(const Picture& p, const UiRect& drawn) {
  return p.width >= 2 && p.height >= 2 && drawn.w <= float(p.width / 2) && drawn.h <= float(p.height / 2);
}

const std::vector<std::string>& UiPass::lines(const UiDraw& d, int px) {
  const int width = d.wrap ? int(std::floor(d.rect.w)) : 0;
  const std::string key = labelKey(d.text, px, width);
  if (auto it = _lines.find(key); it != _lines.end()) return it->second;
  if (_lines.size() >= 512) _lines.clear();  // counters tick through many texts
  const float maxWidth = d.wrap ? std::max(1.f, float(width)) : 0.f;
  auto measure = [this, px](std::string_view s) { return _text.Measure(s, px); };
  return _lines.emplace(key, BreakLines(d.text, maxWidth, measure)).first->second;
}

int UiPass::fitted(const UiDraw& d, const std::vector<std::string>& text, int px) {
  const std::string key = labelKey(d.text, px, int(std::floor(d.rect.w)));
  if (auto it = _fitted.find(key); it != _fitted.end()) return it->second;
  if (_fitted.size() >= 512) _fitted.clear();
  auto measure = [this](std::string_view s, int size) { return _text.Measure(s, size); };
  return _fitted.emplace(key, FitPixelSize(text, px, std::floor(d.rect.w), measure)).first->second;
}

void UiPass::line(const UiDraw& d, const std::string& text, int px, float centreY, glm::vec2 viewport) {
  const GlTexture* t = _labels.Get(text, px, outlinePx(d, px), false);
  if (!t) return;
  Quad q;
  q.textured = true;
  q.color = d.color;
  q.color.a *= d.alpha;
  q.grey = d.disabled;
  const float w = float(t->width()), h = float(t->height());
  const float x = d.align < 0 ? d.rect.x : d.align > 0 ? d.rect.x + d.rect.w - w : d.rect.x + (d.rect.w - w) / 2;
  q.rect = {std::round(x), std::round(centreY - h / 2), w, h};
  glBindTexture(GL_TEXTURE_2D, t->id());
  quad(q, viewport);
}

// The block of lines is centred in the rectangle; each line sits centred on its slot.
void UiPass::label(const UiDraw& d, glm::vec2 viewport) {
  const int asked = std::max(4, int(std::lround(d.fontPx)));
  const std::vector<std::string>& text = lines(d, asked);  // without wrap, the same at any size
  const int px = d.shrinkToFit ? fitted(d, text, asked) : asked;
  const float spacing = std::isfinite(d.lineSpacing) && d.lineSpacing > 0 ? d.lineSpacing : 1.2f;
  const float step = d.fontPx * float(px) / float(asked) * spacing;
  const float first = d.rect.y + d.rect.h / 2 - step * float(text.size() - 1) / 2;
  for (size_t i = 0; i < text.size(); ++i) line(d, text[i], px, first + step * float(i), viewport);
}

void UiPass::Prepare(const std::vector<UiDraw>& items) {
  // Each picture is painted once and uploaded when first drawn.
  for (const UiDraw& d : items) {
    if (d.kind == UiDraw::Kind::Image) {
      if (!d.picture.empty() && !_pictures.count(d.picture)) _pictures.emplace(d.picture, paint(d.picture));
      continue;
    }
    const int asked = std::max(4, int(std::lround(d.fontPx)));
    const int px = d.shrinkToFit && !d.text.empty() ? fitted(d, lines(d, asked), asked) : asked;
    _text.Prepare(d.text + d.alsoShows, px, outlinePx(d, px), false);
  }
}

void UiPass::Draw(const std::vector<UiDraw>& items, glm::vec2 viewport) {
  if (!ok() || items.empty()) return;
  _bound = Kind::None;
  glBindVertexArray(_vao.id());
  glActiveTexture(GL_TEXTURE0);
  for (const UiDraw& d : items) {
    if (d.kind == UiDraw::Kind::Label) {
      label(d, viewport);
      continue;
    }
    Quad q;
    q.rect = d.rect;
    q.color = d.color;
    q.color.a *= d.alpha;
    q.radius = std::min(d.cornerRadius, std::min(d.rect.w, d.rect.h) / 2);
    q.grey = d.disabled;
    q.shaded = d.shaded;
    if (const GlTexture* t = d.picture.empty() ? nullptr : picture(d.picture, d.rect)) {
      q.textured = true;
      glBindTexture(GL_TEXTURE_2D, t->id());
    }
    quad(q, viewport);
  }
  glBindVertexArray(0);
}
