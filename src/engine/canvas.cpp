#include "engine/canvas.h"

#include <algorithm>

namespace eng {
namespace {

// p -> s * p + t
struct Affine {
  glm::vec2 s{1}, t{0};
  glm::vec2 operator()(glm::vec2 p) const { return s * p + t; }
  // Applies inner first, then this one: s * (inner.s * p + inner.t) + t.
  Affine then(const Affine& inner) const { return {s * inner.s, s * inner.t + t}; }
};

Affine localAffine(const Widget& w, const Rect& r) {
  const glm::vec2 pivotPt = r.min + w.pivot * r.Size();
  // Scaling leaves the pivot in place. With the pivot at 100 and scale 0.5 the offset is 50, so
  // 100 stays at 100 and 120 goes to 110; shift is added afterwards.
  return {w.scale, pivotPt * (glm::vec2(1) - w.scale) + w.shift};
}

Rect apply(const Affine& a, const Rect& r) {
  // A negative scale swaps the corners, so min and max are sorted again.
  const glm::vec2 p = a(r.min), q = a(r.max);
  return {glm::min(p, q), glm::max(p, q)};
}

using Walk = std::function<bool(const Widget&, const Rect& screen, float alpha, const Affine& world)>;

// Visits active widgets (or, with `all`, every widget) in draw order; stops when `visit`
// returns false.
bool walk(const Widget& w, const Rect& parentLocal, const Affine& parentWorld, float parentAlpha,
          const Walk& visit, bool isRoot, bool all = false) {
  if (!all && !w.ActiveSelf()) return true;
  const Rect local = isRoot ? parentLocal : w.LayoutRect(parentLocal);
  const Affine world = isRoot ? parentWorld : parentWorld.then(localAffine(w, local));
  const float alpha = parentAlpha * w.alpha;
  if (!visit(w, apply(world, local), alpha, world)) return false;
  for (const auto& c : w.Children())
    if (!walk(*c, local, world, alpha, visit, false, all)) return false;
  return true;
}

}  // namespace

Canvas::Canvas(glm::vec2 reference) : _reference(reference), _screen(reference) { _root.raycastTarget = false; }

void Canvas::SetScreenSize(glm::vec2 pixels) {
  if (pixels.x > 0 && pixels.y > 0) _screen = pixels;
}

float Canvas::PixelsPerUnit() const { return _reference.x > 0 ? _screen.x / _reference.x : 1; }

// The width stays at the reference and the height follows the screen: a reference 720 wide on
// 1440x2560 pixels gives 720x1280 units.
glm::vec2 Canvas::SizeInUnits() const { return _screen / PixelsPerUnit(); }

void Canvas::visit(const Visitor& visit, bool all) const {
  const Rect root{{0, 0}, SizeInUnits()};
  const Affine toPixels{glm::vec2(PixelsPerUnit()), {0, 0}};
  walk(_root, root, toPixels, 1, [&](const Widget& w, const Rect& r, float a, const Affine&) {
    visit(w, r, a);
    return true;
  }, true, all);
}

void Canvas::Visit(const Visitor& visit) const { this->visit(visit, false); }
void Canvas::VisitAll(const Visitor& visit) const { this->visit(visit, true); }

void Canvas::VisitItems(const std::function<void(const Item&)>& visit) const {
  const Rect root{{0, 0}, SizeInUnits()};
  const float ppu = PixelsPerUnit();
  const Affine toPixels{glm::vec2(ppu), {0, 0}};
  walk(_root, root, toPixels, 1, [&](const Widget& w, const Rect& r, float a, const Affine& world) {
    // Dividing out the pixel factor leaves the scale of the widgets alone.
    visit(Item{w, r, a, world.s / ppu});
    return true;
  }, true);
}

Rect Canvas::ScreenRect(const Widget& widget) const {
  Rect found{};
  const Rect root{{0, 0}, SizeInUnits()};
  const Affine toPixels{glm::vec2(PixelsPerUnit()), {0, 0}};
  walk(_root, root, toPixels, 1, [&](const Widget& w, const Rect& r, float, const Affine&) {
    if (&w != &widget) return true;
    found = r;
    return false;
  }, true);
  // Stays an empty rectangle when the widget is inactive, under an inactive parent or not in this
  // canvas.
  return found;
}

Widget* Canvas::HitTest(glm::vec2 pixels) {
  const Widget* top = nullptr;
  Visit([&](const Widget& w, const Rect& r, float) {
    if (!w.raycastTarget || !r.Contains(pixels)) return;
    if (w.hitFilter && !w.hitFilter(pixels)) return;
    top = &w;  // later in draw order = on top
  });
  return const_cast<Widget*>(top);
}

namespace {
Widget* buttonAt(Widget* hit) {
  // Only the topmost hit and its parents are searched, so a raycast target without a button blocks
  // buttons behind it.
  for (Widget* w = hit; w; w = w->Parent())
    if (w->button) return w;
  return nullptr;
}
}  // namespace

void Canvas::PointerDown(glm::vec2 pixels) {
  Widget* w = buttonAt(HitTest(pixels));
  _pressedWidget = w;
  // The widget may be destroyed before the release; the token tells whether the raw pointer can
  // still be used.
  _pressed = w ? w->Token() : LifeToken{};
}

void Canvas::PointerUp(glm::vec2 pixels) {
  Widget* pressed = _pressed.expired() ? nullptr : _pressedWidget;
  _pressedWidget = nullptr;
  _pressed.reset();
  // Sliding off the button cancels the click, while moving between its children still counts.
  if (!pressed || buttonAt(HitTest(pixels)) != pressed) return;
  // Checked at release, so a button disabled while held doesn't click.
  if (!pressed->button->interactable || !pressed->ActiveInHierarchy()) return;
  pressed->button->OnClick.Raise();
}

void Canvas::PointerCancel() {
  _pressedWidget = nullptr;
  _pressed.reset();
}

}  // namespace eng
