#include "render/label_cache.h"

const GlTexture* LabelCache::Get(const std::string& text, int pixelSize, int outlinePx, bool bold) {
  if (text.empty() || !_text.hasFont()) return nullptr;
  std::string key = text;
  key += '\x1f';
  key += std::to_string(pixelSize) + ',' + std::to_string(outlinePx) + (bold ? ",b" : ",r");
  const GlTexture* tex = _cache.Find(key);
  if (!tex) {
    ++_rasterised;
    const TextRasterizer::Busy busy(_text);
    // Labels are drawn at the size they were rasterised at: no mipmaps needed.
    tex = &_cache.Put(key, GlTexture(_text.Render(text, pixelSize, outlinePx, bold), false, false));
  }
  return *tex ? tex : nullptr;
}
