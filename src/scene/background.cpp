/*
 * Scrolls a background quad's texture in an endless loop, provided the quad has the scrolling
 * material, and puts back its first scale and offset on destruction.
 */
#include "scene/background.h"

#include "ground/logger.h"

Background::Background(eng::Node& bg, eng::TweenMgr& tweens) : _bg(bg), _bgLife(bg.Token()), _tweens(tweens) {
  if (!scrolls()) return;
  const eng::Quad& q = *quad();
  originVec = {q.textureScale.x, q.textureScale.y, q.textureOffset.x, q.textureOffset.y};
}

bool Background::scrolls() const {
  const eng::Quad* q = quad();
  return q != nullptr && q->material == kScrollMaterial;
}

void Background::Start() {
  if (!scrolls()) return;
  eng::Sequence& seq = _tweens.NewSequence();
  seq.Append(_tweens.TextureOffset(_bg, {1, 0}, 10.0f).SetEase(eng::Ease::Linear));
  // This step of zero length returns the offset to the start, so each loop scrolls from 0 to 1
  // again.
  seq.Append(_tweens.TextureOffset(_bg, {0, 0}, 0.0f));
  seq.SetId(tag_bg_offset).SetLoops(-1).SetTarget(_bg.Token());
}

Background::~Background() {
  Logger::Log("Background.OnDestroy kill bg_ground_offset");
  _tweens.Kill(tag_bg_offset, false);
  // The node may be gone before this object, so its life token is tested before the quad is looked
  // up.
  if (_bgLife.expired() || !scrolls()) return;
  Logger::Log("Background.OnDestroy restore _BaseMap_ST of bg_unlit");
  eng::Quad& q = *quad();
  q.textureScale = {originVec.x, originVec.y};
  q.textureOffset = {originVec.z, originVec.w};
}
