#pragma once
#include <string>

#include "render/gl_util.h"
#include "render/recent_cache.h"
#include "render/text_rasterizer.h"

// Rendered labels as GL textures, kept by text, size and style: a label is rasterised
// once and reused every frame while it is drawn; labels not drawn for a while go.
class LabelCache {
 public:
  explicit LabelCache(TextRasterizer& text) : _text(text) {}
  // Call once a frame, before the frame's first Get: textures handed out before stay
  // valid until then.
  void NextFrame() { _cache.NextFrame(); }
  // nullptr when there is no font or the text is empty.
  const GlTexture* Get(const std::string& text, int pixelSize, int outlinePx, bool bold);
  size_t size() const { return _cache.size(); }
  size_t rasterised() const { return _rasterised; }

 private:
  // The labels of a screen and its dialogs fit; a ticking counter's passing values go
  // two seconds after they were last shown.
  static constexpr size_t kKeep = 32;
  static constexpr long long kMaxAgeFrames = 120;
  TextRasterizer& _text;
  RecentCache<GlTexture> _cache{kKeep, kMaxAgeFrames};
  size_t _rasterised = 0;
};
