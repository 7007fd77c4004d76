/*
 * Holds two gradients for one line strip, its own and a red copy, and swaps them as the shot turns
 * useful or useless. Start must run before the first DrawPath, because it fills both gradients.
 */
#include "play/line_drawer.h"

LineDrawer::LineDrawer(eng::Node& line) : _line(line) {
  if (!_line.As<eng::LineStrip>()) _line.drawable = Style();
}

eng::LineStrip LineDrawer::Style() {
  eng::LineStrip s;
  s.width = 0.07f;
  s.gradient.keys = {{0, {1, 1, 1, 0.15f}}, {0.6f, {1, 1, 1, 0.9f}}, {1, {1, 0.95f, 0.6f, 1}}};
  s.texture = "dots";
  return s;
}

eng::LineStrip& LineDrawer::Strip() const {
  if (auto* s = _line.As<eng::LineStrip>()) return *s;
  return _line.drawable.emplace<eng::LineStrip>(Style());
}

eng::Gradient LineDrawer::Reddened(const eng::Gradient& g) {
  eng::Gradient red = g;
  for (eng::GradientKey& k : red.keys) k.color = {1, 0, 0, k.color.a};
  return red;
}

void LineDrawer::Start() {
  InitColor();
  UpdateColor(true);
  ClearPath();
}

void LineDrawer::InitColor() {
  // The strip must be showing its normal colours here: called while the red is up, this would
  // store red as normal.
  colorNor = Strip().gradient;
  colorBad = Reddened(colorNor);
}

void LineDrawer::UpdateColor(bool nor) {
  // isNor starts false, so the UpdateColor(true) in the first Start gets past this test;
  // afterwards the gradient is copied only on a change.
  if (nor == isNor) return;
  isNor = nor;
  Strip().gradient = nor ? colorNor : colorBad;
}

void LineDrawer::DrawPath(std::span<const glm::vec3> posList, bool nor) {
  UpdateColor(nor);
  Strip().points.assign(posList.begin(), posList.end());
}

void LineDrawer::ClearPath() { Strip().points.clear(); }
