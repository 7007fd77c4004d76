#pragma once
#include <memory>

#include "app/background_pass.h"
#include "app/cube_pass.h"
#include "app/draw_list.h"
#include "app/label_cache.h"
#include "app/ribbon_pass.h"
#include "app/ui_pass.h"
#include "app/viewport.h"

// Draws one frame of draw data into the current GL context: background, lit cubes,
// ribbons (lines, trails), then the UI canvas on top, all inside `view`; the rest of the
// width x height drawable is the bars' colour.
class Renderer {
 public:
  explicit Renderer(TextRasterizer& text);
  bool ok() const { return _cubes.ok() && _background.ok() && _ribbons.ok() && _ui.ok(); }
  void Render(const DrawList& list, const ViewRect& view, int width, int height);
  const LabelCache& labels() const { return _labels; }

 private:
  LabelCache _labels;
  CubePass _cubes;
  BackgroundPass _background;
  RibbonPass _ribbons;
  UiPass _ui;
};
