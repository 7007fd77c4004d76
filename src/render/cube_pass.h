#pragma once
#include <vector>

#include "render/draw_list.h"
#include "render/face_layers.h"
#include "render/gl_util.h"
#include "render/scene_camera.h"

// Lit cubes: body colour, a soft bevel, and on each face either the label or the icon
// of the block's sub-object. The solid cubes go out in one instanced draw (a software
// rasteriser pays dearly for every separate draw call); see-through ones (body alpha
// below 1, labels fading with the body) in a second, blended, after them, far to near,
// without writing depth, so what stands behind them shows.
class CubePass {
 public:
  explicit CubePass(TextRasterizer& text);
  CubePass(const CubePass&) = delete;
  CubePass& operator=(const CubePass&) = delete;

  bool ok() const { return bool(_prog); }
  void Draw(const std::vector<CubeDraw>& cubes, const SceneCamera& cam);
  // Every face the wall may show, made now (a screen's load).
  void Prepare() { _faces.Prepare(); }
  size_t painted() const { return _faces.painted(); }

  struct Instance {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 ink;      // label colour; white for icons
    glm::vec4 face;     // size on the face (xy), layer (-1 none), 1 for an icon
    glm::vec4 used;     // used part of the layer (xy)
  };

 private:
  FaceLayers _faces;
  GlHandle _prog, _vao, _vbo, _instances;
  GLint _uViewProj = -1, _uCam = -1, _uTex = -1;
  void drawInstances(const std::vector<Instance>& instances);

  std::vector<Instance> _solid, _seeThrough;
  std::vector<std::pair<float, Instance>> _sorted;
};
