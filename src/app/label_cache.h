#pragma once
#include <string>
#include <unordered_map>

#include "app/gl_util.h"
#include "app/text_rasterizer.h"

// Rendered labels as GL textures, kept by text, size and style: a label is rasterised
// once and reused every frame until the cache is trimmed.
class LabelCache {
 public:
  explicit LabelCache(TextRasterizer& text) : _text(text) {}
  // nullptr when there is no font or the text is empty.
  const GlTexture* Get(const std::string& text, int pixelSize, int outlinePx, bool bold);
  size_t size() const { return _cache.size(); }
  size_t rasterised() const { return _rasterised; }

 private:
  static constexpr size_t kMaxEntries = 512;
  TextRasterizer& _text;
  std::unordered_map<std::string, GlTexture> _cache;
  size_t _rasterised = 0;
};
