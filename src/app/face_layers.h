#pragma once
#include <epoxy/gl.h>

#include <glm/glm.hpp>

#include <string>
#include <unordered_map>

#include "app/draw_list.h"

class TextRasterizer;

// What the block faces show, in one array texture so every cube draws in one call:
// a layer per sub-object icon, then a layer per label text (rasterised once, kept).
class FaceLayers {
 public:
  static constexpr int kSize = 128;   // pixels per layer side: twice a block's size on a phone
  static constexpr int kLayers = 32;
  static constexpr int kIconLayers = 12;  // face pictures, made on first use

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
  // Rebuilds mipmaps when layers changed this frame; binds the texture to unit 0.
  void Bind();
  size_t labelCount() const { return _labels.size(); }

 private:
  Face label(const std::string& text, bool outline);
  Face icon(const std::string& picture);
  void upload(int layer, const struct RgbaImage& img);

  TextRasterizer& _text;
  GLuint _tex = 0;
  bool _dirty = false;
  std::unordered_map<std::string, Face> _labels;
  std::unordered_map<std::string, Face> _icons;
};
