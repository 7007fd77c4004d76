/*
 * Draws a closed outline by keeping a line strip on a borrowed node. Drawing, clearing and reading
 * the points all go through strip(), while Start() hands the texture scroll to a looping tween.
 */
#include "scene/line_area.h"

LineArea::LineArea(eng::Node& line, eng::TweenMgr& tweens) : _line(line), _lineLife(line.Token()), _tweens(tweens) {
  if (!_line.As<eng::LineStrip>()) _line.drawable = Style();
}

LineArea::~LineArea() {
  // Only this outline's scroll: another outline may share the identifier.
  _tweens.Kill(tag_line, _lineLife, false);
}

eng::LineStrip LineArea::Style() {
  eng::LineStrip s;
  s.worldSpace = false;
  s.loop = true;
  s.width = 0.045f;
  s.gradient.keys = {{0, {1, 0.22f, 0.18f, 0.95f}}, {1, {1, 0.22f, 0.18f, 0.95f}}};
  s.texture = "dots";
  return s;
}

// Although const, this replaces any other kind of drawable on the node with a fresh, empty strip,
// so even Points() can change the node.
eng::LineStrip& LineArea::strip() const {
  if (auto* s = _line.As<eng::LineStrip>()) return *s;
  return _line.drawable.emplace<eng::LineStrip>(Style());
}

const std::vector<glm::vec3>& LineArea::Points() const { return strip().points; }

void LineArea::Start() {
  ClearPath();
  eng::Sequence& seq = _tweens.NewSequence();
  seq.Append(_tweens.TextureOffset(_line, {-3, 0}, 1.0f).SetEase(eng::Ease::Linear));
  // Zero-length jump back: -3 is a whole number of texture lengths, so a repeating texture looks
  // the same at 0.
  seq.Append(_tweens.TextureOffset(_line, {0, 0}, 0.0f).SetEase(eng::Ease::Linear));
  seq.SetId(tag_line).SetLoops(-1).SetTarget(_line.Token());
}

void LineArea::DrawPath(const std::vector<glm::vec3>& posList) { strip().points = posList; }

void LineArea::ClearPath() { strip().points.clear(); }
