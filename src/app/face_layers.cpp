#include "app/face_layers.h"

#include <algorithm>

#include "app/paint.h"
#include "app/pictures.h"
#include "app/rgba_image.h"
#include "app/text_rasterizer.h"

FaceLayers::FaceLayers(TextRasterizer& text) : _text(text) {
  glGenTextures(1, &_tex);
  glBindTexture(GL_TEXTURE_2D_ARRAY, _tex);
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kSize, kSize, kLayers, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  for (int k = 0; k < kIconLayers; ++k) upload(k, pictures::KindIcon(CubeKind(k), text));
}

FaceLayers::~FaceLayers() {
  if (_tex) glDeleteTextures(1, &_tex);
}

void FaceLayers::upload(int layer, const RgbaImage& img) {
  // Every layer is rewritten whole, so no old picture shows through a smaller new one.
  RgbaImage full(kSize, kSize, {255, 255, 255, 0});
  for (int y = 0; y < std::min(kSize, img.height()); ++y)
    for (int x = 0; x < std::min(kSize, img.width()); ++x) full.set(x, y, img.at(x, y));
  glBindTexture(GL_TEXTURE_2D_ARRAY, _tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, kSize, kSize, 1, GL_RGBA, GL_UNSIGNED_BYTE, full.data());
  _dirty = true;
}

FaceLayers::Face FaceLayers::label(const std::string& text, bool outline) {
  const std::string key = text + (outline ? "\x1fo" : "\x1fp");
  if (auto it = _labels.find(key); it != _labels.end()) return it->second;
  // The game shows a few dozen texts at most; when the layers run out, start over and
  // let the labels on screen come back one by one.
  if (int(_labels.size()) >= kLayers - kIconLayers) _labels.clear();
  RgbaImage img = _text.Render(text, 96, outline ? 7 : 0, true);
  Face f;
  if (img.empty()) return _labels[key] = f;
  if (img.width() > kSize || img.height() > kSize) {
    RgbaImage fit(kSize, kSize, {255, 255, 255, 0});
    const float s = std::min(float(kSize) / float(img.width()), float(kSize) / float(img.height()));
    paint::stampFit(fit, img, {float(img.width()) * s / 2, float(img.height()) * s / 2}, glm::vec2(kSize),
                    {255, 255, 255, 255});
    img = RgbaImage(int(float(img.width()) * s), int(float(img.height()) * s));
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) img.set(x, y, fit.at(x, y));
  }
  f.layer = kIconLayers + int(_labels.size());
  upload(f.layer, img);
  f.used = {float(img.width()) / kSize, float(img.height()) / kSize};
  // Fit into 80 % of the face's width and 56 % of its height, keeping the label's shape.
  const float aspect = float(img.width()) / float(std::max(1, img.height()));
  f.onFace = {0.8f, 0.8f / aspect};
  if (f.onFace.y > 0.56f) f.onFace = {0.56f * aspect, 0.56f};
  return _labels[key] = f;
}

FaceLayers::Face FaceLayers::For(const CubeDraw& cube) {
  if (cube.kind != CubeKind::Normal) {
    Face f;
    f.layer = int(cube.kind);
    f.onFace = {0.92f, 0.92f};
    f.icon = true;
    return f;
  }
  if (cube.label.empty() || !_text.hasFont()) return {};
  return label(cube.label, cube.outline);
}

void FaceLayers::Bind() {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D_ARRAY, _tex);
  if (_dirty) glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
  _dirty = false;
}
