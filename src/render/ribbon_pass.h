#pragma once
#include <array>
#include <vector>

#include "render/draw_list.h"
#include "render/gl_util.h"
#include "render/label_cache.h"
#include "render/scene_camera.h"

// Camera-facing ribbons: line strips (colour gradient, optional scrolling dot texture)
// and trails (fading, narrowing tails); plain scene quads and scene text share the pass.
class RibbonPass {
 public:
  explicit RibbonPass(LabelCache& labels);
  RibbonPass(const RibbonPass&) = delete;
  RibbonPass& operator=(const RibbonPass&) = delete;

  bool ok() const;
  void Draw(const std::vector<LineDraw>& lines, const std::vector<TrailDraw>& trails,
            const std::vector<QuadDraw>& quads, const SceneCamera& cam);
  void DrawTexts(const std::vector<TextDraw>& texts, const SceneCamera& cam);

  struct Vertex {
    glm::vec3 pos;
    glm::vec2 uv;
    glm::vec4 color;
  };
  // One ribbon through `pts`, `width` and colour per point, u along the length, with
  // mitred corners. `loop`: the last point repeats the first and the ribbon turns the
  // corner there like at any other point.
  static void Build(const std::vector<glm::vec3>& pts, const std::vector<float>& widths,
                    const std::vector<glm::vec4>& colors, const std::vector<float>& us, glm::vec3 eye, bool loop,
                    std::vector<Vertex>& out);

 private:
  static constexpr int kFlat = 2;  // the mode of plain scene quads
  struct Program {
    GlHandle prog;
    GLint uViewProj = -1, uMode = -1;
  };
  void begin(const SceneCamera& cam);  // buffers bound, camera kept for the programs
  void flush(const std::vector<Vertex>& verts, int mode);

  std::array<Program, 2> _programs;  // shared, flat
  glm::mat4 _viewProj{1.f};
  GlHandle _vao, _vbo;
  LabelCache& _labels;
  GlTexture _dot;
  std::vector<Vertex> _scratch;
};
