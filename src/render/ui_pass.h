#pragma once
#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/draw_list.h"
#include "render/gl_util.h"
#include "render/label_cache.h"

// The UI canvas over the scene: images, labels and buttons as screen-space quads.
class UiPass {
 public:
  UiPass(LabelCache& labels, TextRasterizer& text);
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  bool ok() const;
  void Draw(const std::vector<UiDraw>& items, glm::vec2 viewport);
  // What a screen may show, made before it shows (a screen's load): the glyphs of each
  // label's text and of what it may show later (`alsoShows`) at its size, and each
  // picture, painted and uploaded as it would be drawn at its rectangle.
  void Prepare(const std::vector<UiDraw>& items);
  size_t painted() const { return _painted; }  // pictures painted so far

 private:
  struct Quad {
    UiRect rect;
    glm::vec4 uv{0, 0, 1, 1};
    glm::vec4 color{1.f};
    bool textured = false;  // a picture or a label, from the bound texture
    float radius = 0;
    bool grey = false;
    bool shaded = false;
  };
  enum class Kind { Flat, Round, Picture, None };
  struct Program {
    Program() = default;
    Program(const char* name, const std::string& fragment);
    GlHandle prog;
    GLint uRect = -1, uViewport = -1, uUV = -1, uColor = -1, uRadius = -1, uShade = -1, uGrey = -1;
  };
  static Kind kindOf(const Quad& q);
  void quad(const Quad& q, glm::vec2 viewport);
  void label(const UiDraw& d, glm::vec2 viewport);
  void line(const UiDraw& d, const std::string& text, int px, float centreY, glm::vec2 viewport);
  static int outlinePx(const UiDraw& d, int px) { return d.outline ? std::max(1, px / 14) : 0; }
  const std::vector<std::string>& lines(const UiDraw& d, int px);
  // The pixel size at which a label that shrinks to fit has its widest line fit.
  int fitted(const UiDraw& d, const std::vector<std::string>& text, int px);
  struct Picture {
    GlTexture tex;
    int width = 0, height = 0;  // as painted; 0: no such picture
    bool halved = false;        // uploaded at half that size
    RgbaImage painted;          // kept until uploaded whole: it is never painted twice
  };
  Picture paint(const std::string& name);
  const GlTexture* picture(const std::string& name, const UiRect& drawn);
  static bool fitsHalf(const Picture& p, const UiRect& drawn);

  LabelCache& _labels;
  TextRasterizer& _text;
  std::array<Program, int(Kind::None)> _programs;
  Kind _bound = Kind::None;  // the program in use during Draw
  GlHandle _vao, _vbo;
  std::map<std::string, Picture> _pictures;
  size_t _painted = 0;
  // Broken lines of labels by text, size and width: measuring is dear, labels rarely change.
  std::unordered_map<std::string, std::vector<std::string>> _lines;
  std::unordered_map<std::string, int> _fitted;  // by text, size and width, as _lines
};
