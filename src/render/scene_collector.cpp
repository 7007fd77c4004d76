#include "render/scene_collector.h"

#include <glm/gtc/matrix_transform.hpp>

#include <map>
#include <set>

#include "engine/screen.h"
#include "ground/logger.h"

namespace {

std::vector<ColorKey> toKeys(const eng::Gradient& g) {
  std::vector<ColorKey> keys;
  keys.reserve(g.keys.size());
  for (const auto& k : g.keys) keys.push_back({k.time, k.color});
  return keys;
}

// Reported once per kind of thing the renderer leaves out, not once per frame.
void unsupported(const std::string& what) {
  static std::set<std::string> told;
  if (told.insert(what).second) Logger::LogErrorFormat("renderer: {0} is not drawn", what);
}

struct Collector {
  DrawList& out;

  void node(const eng::Node& n, const glm::mat4& parentWorld) {
    if (!n.ActiveSelf()) return;
    const glm::mat4 world = parentWorld * n.LocalMatrix();
    std::visit([&](const auto& d) { draw(d, n, world); }, n.drawable);
    for (const auto& child : n.Children()) node(*child, world);
  }

  void draw(const std::monostate&, const eng::Node&, const glm::mat4&) {}

  void draw(const eng::Cube& c, const eng::Node&, const glm::mat4& world) {
    out.cubes.push_back({world, c.color, c.picture, c.label, c.labelColor, c.labelOutline});
  }

  void draw(const eng::LineStrip& l, const eng::Node&, const glm::mat4& world) {
    if (l.points.size() < 2) return;
    LineDraw d;
    d.points.reserve(l.points.size());
    for (const glm::vec3& p : l.points) d.points.push_back(l.worldSpace ? p : glm::vec3(world * glm::vec4(p, 1)));
    d.width = l.width;
    d.loop = l.loop;
    d.gradient = toKeys(l.gradient);
    d.textured = !l.texture.empty();
    // Round dots one width apart: the texture repeats every two widths of length.
    d.texRepeatPerUnit = l.textureScale.x / std::max(0.005f, 2.f * l.width);
    d.texOffset = l.textureOffset.x;
    out.lines.push_back(std::move(d));
  }

  void draw(const eng::Trail& t, const eng::Node&, const glm::mat4&) {
    if (t.time <= 0 || t.points.size() < 2) return;
    TrailDraw d;
    d.points.reserve(t.points.size());
    for (const auto& p : t.points) d.points.push_back({p.position, p.age});
    d.lifeTime = t.time;
    d.width = t.width;
    d.gradient = toKeys(t.gradient);
    out.trails.push_back(std::move(d));
  }

  void draw(const eng::Quad& q, const eng::Node&, const glm::mat4& world) {
    if (q.material == "bg_unlit") {
      // The scrolling backdrop fills the screen behind everything.
      out.background.visible = true;
      out.background.tilingOffset = {q.textureScale.x, q.textureScale.y, q.textureOffset.x, q.textureOffset.y};
      return;
    }
    if (!q.texture.empty()) unsupported("the texture \"" + q.texture + "\" of a scene quad (drawn plain)");
    out.quads.push_back({glm::scale(world, glm::vec3(q.size, 1.f)), q.color});
  }

  void draw(const eng::Text3D& t, const eng::Node&, const glm::mat4& world) {
    if (!t.text.empty()) out.texts.push_back({world, t.text, t.color, t.size, t.outline});
  }
};

int toAlign(eng::TextAlign a) { return a == eng::TextAlign::Left ? -1 : a == eng::TextAlign::Right ? 1 : 0; }

// Sprite names the renderer paints itself: rounded panels and buttons in a colour.
bool plainShape(const std::string& name, UiDraw& d) {
  static const std::map<std::string, glm::vec4> buttons = {
      {"btn_green", {0.30f, 0.75f, 0.36f, 1}}, {"btn_yellow", {1.0f, 0.76f, 0.15f, 1}},
      {"btn_red", {0.90f, 0.27f, 0.25f, 1}},   {"btn_blue", {0.22f, 0.56f, 0.93f, 1}},
      {"btn_gray", {0.55f, 0.57f, 0.62f, 1}},  {"btn_purple", {0.55f, 0.35f, 0.85f, 1}},
  };
  const float side = std::min(d.rect.w, d.rect.h);
  if (auto it = buttons.find(name); it != buttons.end()) {
    d.color *= it->second;
    d.cornerRadius = side * 0.3f;
    d.shaded = true;
    return true;
  }
  if (name == "panel" || name == "round") {
    d.cornerRadius = name == "round" ? side / 2 : side * 0.12f;
    return true;
  }
  return false;
}

}  // namespace

void CollectScene(eng::Screen& screen, glm::vec2 size, DrawList& out) {
  out.camera.view = screen.camera.View();
  out.camera.proj = screen.camera.Projection(size);
  out.camera.eye = screen.camera.node ? screen.camera.node->WorldPosition() : glm::vec3(0);
  Collector c{out};
  c.node(screen.Root(), glm::mat4(1.f));
}

namespace {

// A widget's image and label as draw data; `ahead`, also a label that shows nothing yet
// but may later, with what it may show.
void uiDraws(const eng::Widget& w, const eng::Rect& px, float alpha, float ppu, glm::vec2 size,
             std::vector<UiDraw>& out, bool ahead = false) {
  UiDraw base;
  // The canvas measures from the bottom left; the passes from the top left.
  base.rect = {px.min.x, size.y - px.max.y, px.Size().x, px.Size().y};
  base.alpha = alpha;
  const bool disabled = w.button && !w.button->interactable;
  if (w.image) {
    UiDraw d = base;
    d.color = w.image->color;
    d.disabled = disabled || w.image->material == "gray";
    if (disabled) d.color *= w.button->disabledTint;
    if (!w.image->sprite.name.empty() && !plainShape(w.image->sprite.name, d)) d.picture = w.image->sprite.name;
    out.push_back(std::move(d));
  }
  if (w.label && (!w.label->text.empty() || (ahead && !w.label->alsoShows.empty()))) {
    UiDraw d = base;
    d.kind = UiDraw::Kind::Label;
    if (ahead) d.alsoShows = w.label->alsoShows;
    d.text = w.label->text;
    d.fontPx = w.label->fontSize * ppu;
    d.color = w.label->color;
    d.align = toAlign(w.label->align);
    d.outline = w.label->outline;
    d.wrap = w.label->wrap;
    d.lineSpacing = w.label->lineSpacing;
    d.shrinkToFit = w.label->shrinkToFit && !w.label->wrap;
    d.disabled = disabled;
    out.push_back(std::move(d));
  }
}

}  // namespace

void CollectUi(const eng::Canvas& canvas, glm::vec2 size, DrawList& out) {
  const float ppu = canvas.PixelsPerUnit();
  canvas.Visit([&](const eng::Widget& w, const eng::Rect& px, float alpha) { uiDraws(w, px, alpha, ppu, size, out.ui); });
}

void CollectUiAhead(const eng::Canvas& canvas, glm::vec2 size, std::vector<UiDraw>& out) {
  const float ppu = canvas.PixelsPerUnit();
  canvas.VisitAll([&](const eng::Widget& w, const eng::Rect& px, float alpha) {
    uiDraws(w, px, alpha, ppu, size, out, true);
    if (!w.image) return;
    for (const std::string& other : w.image->alsoShows) {
      UiDraw d;
      d.rect = {px.min.x, size.y - px.max.y, px.Size().x, px.Size().y};
      d.picture = other;
      if (!plainShape(other, d)) out.push_back(std::move(d));
    }
  });
}
