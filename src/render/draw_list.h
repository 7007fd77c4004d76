#pragma once
#include <glm/glm.hpp>

#include <string>
#include <vector>

// Plain per-frame draw data: what the renderer needs and nothing of the objects that
// produced it. The engine's nodes and widgets are turned into this by the collector.

struct CubeDraw {
  glm::mat4 world{1.f};
  glm::vec4 color{1.f};  // body
  std::string picture;   // named picture on the faces; empty: the label
  std::string label;     // drawn on the faces when there is no picture
  glm::vec4 labelColor{1.f};
  bool outline = false;  // outlined label material
};

struct ColorKey {
  float t = 0;  // 0 at the first point, 1 at the last
  glm::vec4 color{1.f};
};

// A camera-facing ribbon through world points (aiming arc, bomb outline).
struct LineDraw {
  std::vector<glm::vec3> points;
  float width = 0.05f;
  std::vector<ColorKey> gradient;  // empty: white
  bool textured = false;           // dotted texture scrolled by texOffset
  float texOffset = 0;             // in texture repeats
  float texRepeatPerUnit = 4;      // texture repeats per world unit of length
  bool loop = false;
};

// A trail: points in world space with their age; the tail fades out as points age.
struct TrailPoint {
  glm::vec3 pos{0.f};
  float age = 0;  // seconds since the point was laid
};
struct TrailDraw {
  std::vector<TrailPoint> points;  // oldest first
  float lifeTime = 0.5f;           // a point vanishes at this age
  float width = 0.12f;
  std::vector<ColorKey> gradient;  // over age / lifeTime; empty: gold fading out
};

// A flat rectangle standing in the scene, plain colour.
struct QuadDraw {
  glm::mat4 world{1.f};  // maps the unit square (-0.5..0.5 in x and y) into the scene
  glm::vec4 color{1.f};
};

// Text standing in the scene, centred on its node in the node's XY plane.
struct TextDraw {
  glm::mat4 world{1.f};
  std::string text;
  glm::vec4 color{1.f};
  float capHeight = 0.2f;  // scene units
  bool outline = false;
};

// The background behind the scene: a procedural picture tiled and scrolled.
struct BackgroundDraw {
  bool visible = false;
  glm::vec4 tilingOffset{1.f, 1.f, 0.f, 0.f};  // xy tiling, zw offset
};

// UI, in drawable pixels with the origin at the top left.
struct UiRect {
  float x = 0, y = 0, w = 0, h = 0;
};
struct UiDraw {
  enum class Kind { Image, Label };
  Kind kind = Kind::Image;
  UiRect rect;
  glm::vec4 color{1.f};  // image tint or text colour; alpha multiplied by `alpha`
  float alpha = 1.f;
  float cornerRadius = 0;  // pixels, for plain images
  bool shaded = false;     // plain images: a button's soft top-to-bottom shading
  std::string picture;     // image: name of a procedural picture; empty: plain colour
  std::string text;        // label
  float fontPx = 32;
  int align = 0;           // label: -1 left, 0 centre, 1 right
  bool outline = false;
  bool wrap = false;       // label: also break lines at the rectangle's width
  float lineSpacing = 1.2f;  // label: line height as a multiple of fontPx
  bool shrinkToFit = false;  // label: drawn smaller where its widest line is wider than the rectangle
  bool disabled = false;   // greyed out (a button that cannot be pressed)
  std::string alsoShows;   // label, made ready ahead (CollectUiAhead): characters it may show later
};

// GL matrices of the scene camera (the view already turned into GL's -z forward).
struct CameraDraw {
  glm::mat4 view{1.f};
  glm::mat4 proj{1.f};
  glm::vec3 eye{0.f};
};

struct DrawList {
  CameraDraw camera;
  BackgroundDraw background;
  std::vector<CubeDraw> cubes;
  std::vector<LineDraw> lines;
  std::vector<TrailDraw> trails;
  std::vector<QuadDraw> quads;
  std::vector<TextDraw> texts;
  std::vector<UiDraw> ui;  // in draw order
  void clear() {
    background.visible = false;
    cubes.clear();
    lines.clear();
    trails.clear();
    quads.clear();
    texts.clear();
    ui.clear();
  }
};
