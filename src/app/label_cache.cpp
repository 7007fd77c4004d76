#include "app/label_cache.h"

const GlTexture* LabelCache::Get(const std::string& text, int pixelSize, int outlinePx, bool bold) {
  if (text.empty() || !_text.hasFont()) return nullptr;
  std::string key = text;
  key += '\x1f';
  key += std::to_string(pixelSize) + ',' + std::to_string(outlinePx) + (bold ? ",b" : ",r");
  if (auto it = _cache.find(key); it != _cache.end()) return it->second ? &it->second : nullptr;
  // Counters tick through many values; dropping everything now and then is cheaper than
  // tracking use, and the labels still on screen come back next frame.
  if (_cache.size() >= kMaxEntries) _cache.clear();
  ++_rasterised;
  // Labels are drawn at the size they were rasterised at: no mipmaps needed.
  auto [it, inserted] = _cache.emplace(key, GlTexture(_text.Render(text, pixelSize, outlinePx, bold), false, false));
  return it->second ? &it->second : nullptr;
}
