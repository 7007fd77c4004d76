#include "render/face_layers.h"

#include <algorithm>

#include "render/paint.h"
#include "render/pictures.h"
#include "render/rgba_image.h"
#include "render/text_rasterizer.h"
#include "ground/logger.h"
#include "rules/def.h"
#include "wall/block.h"

namespace {

// `img` scaled down (box filter) to fit a side of `size`, kept as it is when it fits.
RgbaImage fitInto(const RgbaImage& img, int size) {
  if (img.width() <= size && img.height() <= size) return img;
  const float s = std::min(float(size) / float(img.width()), float(size) / float(img.height()));
  const int w = std::max(1, int(float(img.width()) * s)), h = std::max(1, int(float(img.height()) * s));
  RgbaImage out(w, h, {255, 255, 255, 0});
  paint::stampFit(out, img, {float(w) / 2, float(h) / 2}, {float(w), float(h)}, {255, 255, 255, 255});
  return out;
}

// A texture of `layers` layers with every mip level: the filter is set before the
// storage is made, so the whole chain is allocated at once and mipmaps are made in
// place instead of in a second copy of the texture.
GLuint newArray(int layers, int size) {
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D_ARRAY, tex);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // One mip level per pixel: trilinear costs a software rasteriser dearly for no visible gain.
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  for (int level = 0, side = size; side >= 1; ++level, side /= 2)
    glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, side, side, layers, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  return tex;
}

}  // namespace

FaceLayers::FaceLayers(TextRasterizer& text) : _text(text) { grow(); }

FaceLayers::~FaceLayers() {
  if (_tex) glDeleteTextures(1, &_tex);
}

// Copies the layers in use into a larger texture, through a framebuffer reading each
// old layer in turn; the mipmaps are made again at the next Bind.
void FaceLayers::grow() {
  const int layers = std::min(kLayers, _capacity + kGrowBy);
  const GLuint tex = newArray(layers, kSize);
  if (_tex) {
    GLint read = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    for (int layer = 0; layer < _fresh; ++layer) {
      glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, _tex, 0, layer);
      glCopyTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, 0, 0, kSize, kSize);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &_tex);
    Logger::LogFormat("renderer: block faces now have {0} layers", layers);
    _dirty = true;
  }
  _tex = tex;
  _capacity = layers;
}

int FaceLayers::freshLayer() {
  if (_fresh == _capacity && _capacity < kLayers) grow();
  return _fresh < _capacity ? _fresh++ : -1;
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
  if (const Face* f = _labels.Find(key)) return *f;
  if (_blank.count(key)) return {};
  const TextRasterizer::Busy busy(_text);
  RgbaImage img = _text.Render(text, kLabelPx, outline ? kOutlinePx : 0, true);
  if (img.empty()) {
    _blank.insert(key);
    return {};
  }
  Face f;
  // A layer never used before goes first: it takes no other label's place.
  f.layer = _labels.hasFree() ? _labels.Take() : freshLayer();
  if (f.layer < 0) f.layer = _labels.Take();
  if (f.layer < 0) {
    if (!_toldFull) Logger::LogErrorFormat("renderer: more than {0} block labels in one frame", kLayers - int(_icons.size()));
    _toldFull = true;
    return {};
  }
  img = fitInto(img, kSize);
  upload(f.layer, img);
  f.used = {float(img.width()) / kSize, float(img.height()) / kSize};
  // Fit into 80 % of the face's width and 56 % of its height, keeping the label's shape.
  const float aspect = float(img.width()) / float(std::max(1, img.height()));
  f.onFace = {0.8f, 0.8f / aspect};
  if (f.onFace.y > 0.56f) f.onFace = {0.56f * aspect, 0.56f};
  return _labels.Keep(key, f.layer, f);
}

FaceLayers::Face FaceLayers::icon(const std::string& picture) {
  if (auto it = _icons.find(picture); it != _icons.end()) return it->second;
  Face f;
  const TextRasterizer::Busy busy(_text);  // painting is our own work, as text is
  const RgbaImage img = pictures::KindIcon(picture, _text);
  ++_painted;
  int layer = img.empty() || int(_icons.size()) >= kIconLayers ? -1 : freshLayer();
  // With every layer taken, a label not drawn this frame makes way: icons are few.
  if (layer < 0 && !img.empty() && int(_icons.size()) < kIconLayers) layer = _labels.Take();
  if (layer < 0) {
    Logger::LogErrorFormat("renderer: no face picture \"{0}\"", picture);
    return _icons[picture] = f;
  }
  f.layer = layer;
  upload(f.layer, fitInto(img, kSize));
  f.onFace = {0.92f, 0.92f};
  f.icon = true;
  return _icons[picture] = f;
}

void FaceLayers::Prepare() {
  for (const auto& [type, look] : Def::blockColors()) {
    if (const std::string_view kind = Block::KindOf(type); !kind.empty()) {
      icon(std::string(kind));
      continue;
    }
    if (!_text.hasFont()) continue;
    if (type <= Def::BLOCK_TYPE_NOR_MAX || type >= Def::blockColorsNorCnt)
      label(look.name, look.outline);
    else  // 8k and more: rare enough to keep no layer for
      _text.Prepare(look.name, kLabelPx, look.outline ? kOutlinePx : 0, true);
  }
}

FaceLayers::Face FaceLayers::For(const CubeDraw& cube) {
  if (!cube.picture.empty()) return icon(cube.picture);
  if (cube.label.empty() || !_text.hasFont()) return {};
  return label(cube.label, cube.outline);
}

void FaceLayers::Bind() {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D_ARRAY, _tex);
  if (_dirty) glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
  _dirty = false;
}
