#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/draw_list.h"
#include "app/gl_util.h"
#include "app/label_cache.h"

// The UI canvas over the scene: images, labels and buttons as screen-space quads.
class UiPass {
 public:
  UiPass(LabelCache& labels, TextRasterizer& text);
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  bool ok() const { return bool(_prog); }
  void Draw(const std::vector<UiDraw>& items, glm::vec2 viewport);

 private:
  struct Quad {
    UiRect rect;
    glm::vec4 uv{0, 0, 1, 1};
    glm::vec4 color{1.f};
    int mode = 0;  // 0 plain, 1 picture, 2 label
    float radius = 0;
    bool grey = false;
    bool shaded = false;
  };
  void quad(const Quad& q, glm::vec2 viewport);
  void label(const UiDraw& d, glm::vec2 viewport);
  void line(const UiDraw& d, const std::string& text, int px, float centreY, glm::vec2 viewport);
  const std::vector<std::string>& lines(const UiDraw& d, int px);
  const GlTexture* picture(const std::string& name);

  LabelCache& _labels;
  TextRasterizer& _text;
  GlHandle _prog, _vao, _vbo;
  GLint _uRect = -1, _uViewport = -1, _uUV = -1, _uColor = -1, _uMode = -1, _uRadius = -1, _uGrey = -1, _uShade = -1, _uTex = -1;
  std::map<std::string, GlTexture> _pictures;
  // Broken lines of labels by text, size and width: measuring is dear, labels rarely change.
  std::unordered_map<std::string, std::vector<std::string>> _lines;
};
