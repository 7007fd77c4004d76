#include "render/renderer.h"

#include <algorithm>

#include "render/scene_camera.h"

Renderer::Renderer(TextRasterizer& text) : _text(text), _labels(text), _ui(_labels, text) {}

bool Renderer::ok() const {
  return _ui.ok() && (!_cubes || _cubes->ok()) && (!_background || _background->ok()) && (!_ribbons || _ribbons->ok());
}

bool Renderer::Warm() {
  if (!_background) return background(), true;
  if (!_cubes) return cubes(), true;
  if (!_ribbons) return ribbons(), true;
  return false;
}

CubePass& Renderer::cubes() {
  if (!_cubes) _cubes = std::make_unique<CubePass>(_text);
  return *_cubes;
}

BackgroundPass& Renderer::background() {
  if (!_background) _background = std::make_unique<BackgroundPass>();
  return *_background;
}

RibbonPass& Renderer::ribbons() {
  if (!_ribbons) _ribbons = std::make_unique<RibbonPass>(_labels);
  return *_ribbons;
}

void Renderer::Prepare(const std::vector<UiDraw>& ahead, bool blocks) {
  _ui.Prepare(ahead);
  if (blocks) cubes().Prepare();
}

void Renderer::Render(const DrawList& list, const ViewRect& view, int width, int height) {
  _labels.NextFrame();
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, std::max(1, width), std::max(1, height));
  glClearColor(0.03f, 0.04f, 0.08f, 1.f);  // the bars beside a portrait view
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const glm::vec2 viewport(float(std::max(1, view.w)), float(std::max(1, view.h)));
  // GL counts rows from the bottom; the scissor keeps every clear inside the view.
  const GLint bottom = height - view.y - view.h;
  glViewport(view.x, bottom, GLsizei(viewport.x), GLsizei(viewport.y));
  glScissor(view.x, bottom, GLsizei(viewport.x), GLsizei(viewport.y));
  glEnable(GL_SCISSOR_TEST);
  glClearColor(0.09f, 0.12f, 0.24f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);
  // Opaque passes first, without blending (software GL pays for every blend).
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  if (list.background.visible) background().Draw(list.background, viewport);
  const SceneCamera cam = SceneCamera::From(list.camera);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  if (!list.cubes.empty()) cubes().Draw(list.cubes, cam);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  if (!list.lines.empty() || !list.trails.empty() || !list.quads.empty()) ribbons().Draw(list.lines, list.trails, list.quads, cam);
  if (!list.texts.empty()) ribbons().DrawTexts(list.texts, cam);
  glDepthMask(GL_TRUE);

  glDisable(GL_DEPTH_TEST);
  _ui.Draw(list.ui, viewport);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, std::max(1, width), std::max(1, height));  // the panel draws over the whole window
}
