#pragma once
#include <epoxy/gl.h>

#include <glm/glm.hpp>

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "render/draw_list.h"
#include "render/layer_slots.h"

class TextRasterizer;

// What the block faces show, in one array texture so every cube draws in one call:
// a layer per sub-object icon and per label text (rasterised once, kept while the
// layers last; the least recently drawn label gives its layer up). The texture starts
// with a few layers and grows as more are wanted: a game shows a dozen or two.
class FaceLayers {
 public:
  static constexpr int kSize = 128;   // pixels per layer side: twice a block's size on a phone
  static constexpr int kLayers = 48;      // at most
  static constexpr int kGrowBy = 12;      // layers at first and added at a time
  static constexpr int kIconLayers = 12;  // face pictures at most, made on first use
  static constexpr int kLabelPx = 96, kOutlinePx = 7;  // a label's size and outline as rasterised

  struct Face {
    int layer = -1;           // -1: nothing on the face
    glm::vec2 used{1, 1};     // part of the layer the picture fills (u, v)
    glm::vec2 onFace{1, 1};   // size of the picture on the face (fraction of the edge)
    bool icon = false;
  };

  explicit FaceLayers(TextRasterizer& text);
  ~FaceLayers();
  FaceLayers(const FaceLayers&) = delete;
  FaceLayers& operator=(const FaceLayers&) = delete;

  Face For(const CubeDraw& cube);
  // Makes every face a game's wall may show before it shows (a screen's load): each
  // block's picture, the labels of the numbers up to the largest a game makes, and the
  // glyphs of the larger ones.
  void Prepare();
  size_t painted() const { return _painted; }  // pictures painted so far
  // Call once a frame, before the frame's first For.
  void NextFrame() { _labels.NextFrame(); }
  // Rebuilds mipmaps when layers changed this frame; binds the texture to unit 0.
  void Bind();

 private:
  Face label(const std::string& text, bool outline);
  Face icon(const std::string& picture);
  void upload(int layer, const class RgbaImage& img);
  int freshLayer();  // a layer never used yet, growing the texture; -1 at the most
  void grow();

  TextRasterizer& _text;
  GLuint _tex = 0;
  int _capacity = 0;  // layers in the texture
  int _fresh = 0;     // layers below this were handed out
  bool _dirty = false;
  LayerSlots<Face> _labels{0, 0};
  std::unordered_set<std::string> _blank;  // texts that rasterise to nothing
  bool _toldFull = false;
  std::unordered_map<std::string, Face> _icons;
  size_t _painted = 0;
};
