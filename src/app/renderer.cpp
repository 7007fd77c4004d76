#include "app/renderer.h"

#include <algorithm>

#include "app/scene_camera.h"

Renderer::Renderer(TextRasterizer& text) : _labels(text), _cubes(text), _ribbons(_labels), _ui(_labels, text) {}

void Renderer::Render(const DrawList& list, int width, int height) {
  const glm::vec2 viewport(float(std::max(1, width)), float(std::max(1, height)));
  glViewport(0, 0, GLsizei(viewport.x), GLsizei(viewport.y));
  glClearColor(0.09f, 0.12f, 0.24f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Opaque passes first, without blending (software GL pays for every blend).
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  _background.Draw(list.background, viewport);
  const SceneCamera cam = SceneCamera::From(list.camera);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  _cubes.Draw(list.cubes, cam);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  _ribbons.Draw(list.lines, list.trails, list.quads, cam);
  _ribbons.DrawTexts(list.texts, cam);
  glDepthMask(GL_TRUE);

  glDisable(GL_DEPTH_TEST);
  _ui.Draw(list.ui, viewport);
}
