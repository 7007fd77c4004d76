#include "ui/layer.h"

#include "engine/widget.h"
#include "engine/world.h"
#include "ground/logger.h"
#include "platform/platform_helper.h"

Layer::Layer(eng::World& world, eng::Widget& root, float designWidth)
    : _world(world), _root(root), _rootLife(root.Token()), _bgImage(root.Find("bg")), _designWidth(designWidth) {
  if (_bgImage) {
    _bgOffsetMin = _bgImage->offsetMin;
    _bgOffsetMax = _bgImage->offsetMax;
  }
  Inset();
  _resize = world.OnScreenSizeChanged.Subscribe([this](glm::vec2) { Inset(); });
}

Layer::~Layer() {
  // The widgets' animation handlers call into the layer: they go with it.
  if (!_rootLife.expired()) _root.Destroy();
}

void Layer::Inset() {
  if (!_bgImage) return;
  using external::PlatformHelper;
  const external::Rect safe = PlatformHelper::SafeArea();
  const int width = PlatformHelper::ScreenWidth();
  const int height = PlatformHelper::ScreenHeight();
  // Before the window reports a size (or while it is minimised) there is nothing to
  // fit; the next size change runs the step again.
  if (width <= 0 || height <= 0) return;
  const float scale = _designWidth / float(width);  // UI units per pixel
  _bottomY = safe.y * scale;
  _topY = scale * (float(height) - (safe.y + safe.height));
  // From the background's own offsets every time, so repeated steps do not add up.
  _bgImage->offsetMin.y = _bgOffsetMin.y - _bottomY;
  _bgImage->offsetMax.y = _bgOffsetMax.y + _topY;
  Logger::LogFormat("Layer rect bottomY: {0}, topY: {1}", _bottomY, _topY);
}
