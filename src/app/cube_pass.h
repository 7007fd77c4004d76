#pragma once
#include <array>

#include "app/draw_list.h"
#include "app/gl_util.h"
#include "app/label_cache.h"
#include "app/scene_camera.h"

// Lit cubes: body colour, a soft bevel, and on each face either the label or the icon
// of the block's sub-object.
class CubePass {
 public:
  CubePass(LabelCache& labels, TextRasterizer& text);
  ~CubePass();
  CubePass(const CubePass&) = delete;
  CubePass& operator=(const CubePass&) = delete;

  bool ok() const { return _prog != 0; }
  void Draw(const std::vector<CubeDraw>& cubes, const SceneCamera& cam);

 private:
  LabelCache& _labels;
  GLuint _prog = 0, _vao = 0, _vbo = 0;
  GLint _uMvp = -1, _uModel = -1, _uNormal = -1, _uColor = -1, _uMode = -1, _uLabelColor = -1, _uLabelScale = -1,
        _uCam = -1, _uTex = -1;
  std::array<GlTexture, 9> _icons;
};
