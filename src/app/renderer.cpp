#include "app/renderer.h"

#include <algorithm>

#include "app/scene_camera.h"

// _ui takes a reference to _labels, so _labels must stay declared before it.
Renderer::Renderer(TextRasterizer& text) : _text(text), _labels(text), _ui(_labels, text) {}

bool Renderer::ok() const {
  // A pass not built yet counts as fine, so the answer can change after Warm or Render builds one.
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

void Renderer::Render(const DrawList& list, int width, int height) {
  const glm::vec2 viewport(float(std::max(1, width)), float(std::max(1, height)));
  glViewport(0, 0, GLsizei(viewport.x), GLsizei(viewport.y));
  glClearColor(0.09f, 0.12f, 0.24f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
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
}
