#pragma once
#include <epoxy/gl.h>

#include "render/gl_util.h"

#include "render/draw_list.h"

// The backdrop: a deep blue with soft squares drifting sideways, bluish at the top and
// violet at the bottom. Drawn first: a clear, then the squares as coloured triangles.
class BackgroundPass {
 public:
  BackgroundPass();
  BackgroundPass(const BackgroundPass&) = delete;
  BackgroundPass& operator=(const BackgroundPass&) = delete;

  bool ok() const { return bool(_prog); }
  void Draw(const BackgroundDraw& bg, glm::vec2 viewport);

 private:
  GlHandle _prog, _vao, _vbo;
};
