#pragma once
#include <epoxy/gl.h>

#include "app/draw_list.h"

// The backdrop: a deep blue with soft squares drifting sideways, bluish at the top and
// violet at the bottom. Drawn first: a clear, then the squares as coloured triangles.
class BackgroundPass {
 public:
  BackgroundPass();
  ~BackgroundPass();
  BackgroundPass(const BackgroundPass&) = delete;
  BackgroundPass& operator=(const BackgroundPass&) = delete;

  bool ok() const { return _prog != 0; }
  void Draw(const BackgroundDraw& bg, glm::vec2 viewport);

 private:
  GLuint _prog = 0, _vao = 0, _vbo = 0;
};
