#pragma once
#include <glm/glm.hpp>
#include <string>
#include <variant>
#include <vector>

// What the renderer draws for a node. Plain data: the game writes it, the renderer
// reads it every frame. Sizes are in the node's local units before its world scale.
namespace eng {

using Color = glm::vec4;  // RGBA, 0..1

// A unit cube (edge 1) with its body colour and, on its upright faces, either a named
// picture or a text label. The engine gives the picture name no meaning: the game
// chooses it and the renderer paints it. A body alpha below 1 draws the cube
// see-through, after the solid ones (the aim marker over a cell's block).
struct Cube {
  Color color{1, 1, 1, 1};
  std::string label;
  Color labelColor{0, 0, 0, 1};
  bool labelOutline = false;  // the outlined label material
  std::string picture;        // painted on the faces instead of the label; empty: the label
};

// Colour (with alpha) along a line or over a trail's age, keys sorted by time 0..1.
struct GradientKey {
  float time = 0;
  Color color{1, 1, 1, 1};
};
struct Gradient {
  std::vector<GradientKey> keys;
  Color Evaluate(float t) const;
};

// A camera-facing strip through its points.
struct LineStrip {
  std::vector<glm::vec3> points;
  bool worldSpace = true;  // false: points are in the node's local frame
  bool loop = false;       // closed: the last point joins the first (an outline)
  float width = 0.05f;
  Gradient gradient;  // along the strip, 0 = first point
  std::string texture;  // e.g. "dots"; empty = plain colour
  glm::vec2 textureScale{1, 1};
  glm::vec2 textureOffset{0, 0};  // tweened to scroll the texture along the strip
};

// A fading tail behind a moving node; the engine samples the node's world position each
// frame and ages the points on unscaled time.
struct TrailPoint {
  glm::vec3 position{0};
  float age = 0;
};
struct Trail {
  float time = 0.5f;  // seconds a point lives; 0 shows nothing
  float width = 0.1f;
  float minVertexDistance = 0.02f;
  Gradient gradient;  // over a point's age fraction, 0 = newest
  bool emitting = true;
  std::vector<TrailPoint> points;  // oldest first
  void Clear() { points.clear(); }
};

// A textured rectangle in the node's XY plane, centred on it.
struct Quad {
  glm::vec2 size{1, 1};
  Color color{1, 1, 1, 1};
  std::string texture;   // resource or procedural picture name
  std::string material;  // material name (e.g. "bg_unlit"); empty = plain
  glm::vec2 textureScale{1, 1};
  glm::vec2 textureOffset{0, 0};
};

// Text standing in the scene (not UI).
struct Text3D {
  std::string text;
  Color color{1, 1, 1, 1};
  float size = 0.2f;  // cap height in local units
  bool outline = false;
};

using Drawable = std::variant<std::monostate, Cube, LineStrip, Trail, Quad, Text3D>;

}  // namespace eng
