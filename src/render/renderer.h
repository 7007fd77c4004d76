#pragma once
#include <memory>

#include "render/background_pass.h"
#include "render/cube_pass.h"
#include "render/draw_list.h"
#include "render/label_cache.h"
#include "render/ribbon_pass.h"
#include "render/ui_pass.h"
#include "desktop/viewport.h"

// Draws one frame of draw data into the current GL context: background, lit cubes,
// ribbons (lines, trails), then the UI canvas on top, all inside `view`; the rest of the
// width x height drawable is the bars' colour.
//
// Only the UI pass is built at once: the splash needs no more, and compiling the
// scene's shaders would hold back the first frame. Warm builds the others one a call
// between frames; a pass still missing when it has something to draw is built then.
class Renderer {
 public:
  explicit Renderer(TextRasterizer& text);
  // Every pass built so far compiled.
  bool ok() const;
  // Builds the next missing pass; false once there is none left to build.
  bool Warm();
  void Render(const DrawList& list, const ViewRect& view, int width, int height);
  // Makes what a screen may show before it shows, in a frame that loads it: the UI's
  // labels' glyphs and its pictures (`ahead`, from CollectUiAhead) and, on a screen of
  // `blocks`, every block face.
  void Prepare(const std::vector<UiDraw>& ahead, bool blocks);
  const LabelCache& labels() const { return _labels; }
  // Glyphs rasterised and pictures painted so far: a frame of play should add none.
  size_t made() const { return _text.rasterised() + _ui.painted() + (_cubes ? _cubes->painted() : 0); }
  // Seconds of text work (rasterising, measuring, uploading labels, painting pictures)
  // since the last call.
  double TakeTextSeconds() { return _text.TakeBusySeconds(); }

 private:
  CubePass& cubes();
  BackgroundPass& background();
  RibbonPass& ribbons();

  TextRasterizer& _text;
  LabelCache _labels;
  std::unique_ptr<CubePass> _cubes;
  std::unique_ptr<BackgroundPass> _background;
  std::unique_ptr<RibbonPass> _ribbons;
  UiPass _ui;
};
