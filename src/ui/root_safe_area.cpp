#include "ui/root_safe_area.h"

#include "engine/widget.h"
#include "engine/world.h"
#include "ground/logger.h"
#include "platform/platform_helper.h"

RootSafeArea::RootSafeArea(eng::World& world, eng::Widget& root) : _root(root) {
  // Zero offsets put the root's edges exactly on its anchors. Once is enough, since SetSafeArea
  // changes the anchors alone.
  _root.SetOffsets({0, 0}, {0, 0});
  SetSafeArea();
  _resize = world.OnScreenSizeChanged.Subscribe([this](glm::vec2) { SetSafeArea(); });
}

void RootSafeArea::SetSafeArea() {
  using external::PlatformHelper;
  const external::Rect safe = PlatformHelper::SafeArea();
  const int width = PlatformHelper::ScreenWidth();
  const int height = PlatformHelper::ScreenHeight();
  // No size yet (or a minimised window): keep the whole canvas rather than divide by 0.
  if (width <= 0 || height <= 0) {
    _root.SetAnchors({0, 0}, {1, 1});
    return;
  }
  Logger::LogFormat("safeArea: ({0}, {1}, {2}, {3})", safe.x, safe.y, safe.width, safe.height);
  Logger::LogFormat("screenHeight: {0}", height);
  const glm::vec2 size{static_cast<float>(width), static_cast<float>(height)};
  // On a 1080 by 2400 screen with a safe area of (0, 60, 1080, 2240), min is (0, 0.025) and max is
  // about (1, 0.958).
  const glm::vec2 min = glm::vec2(safe.x, safe.y) / size;
  const glm::vec2 max = glm::vec2(safe.x + safe.width, safe.y + safe.height) / size;
  _root.SetAnchors(min, max);
  Logger::LogFormat("RectRansform anchorMin: ({0}, {1}), anchorMax: ({2}, {3})", min.x, min.y, max.x, max.y);
}
