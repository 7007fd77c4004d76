#pragma once
#include <glm/glm.hpp>

#include <string>

#include "render/draw_list.h"
#include "harness/widget_locator.h"
#include "platform/display_info.h"

// What the desktop loop drives: the gallery or the game. Positions are drawable
// pixels with the origin at the top left.
class AppHost {
 public:
  virtual ~AppHost() = default;
  virtual void FingerDown(int id, glm::vec2 pos) = 0;
  virtual void FingerMove(int id, glm::vec2 pos) = 0;
  virtual void FingerUp(int id, glm::vec2 pos) = 0;
  // Every held finger is taken away without a release (focus lost, panel opened).
  virtual void CancelFingers() = 0;
  virtual void Key(const std::string& name) = 0;
  // The app goes to the background or is closing: the game's last chance to save.
  virtual void Background() = 0;
  // The window lost the focus or was minimised (before Background).
  virtual void FocusLost() {}
  // The part of the view no notch or home indicator covers (view pixels, origin bottom
  // left), given before each Step; a host that is never told uses the whole view.
  virtual void SetSafeArea(const external::Rect& /*safe*/) {}
  // One frame of game time (real seconds since the last frame).
  virtual void Step(float realSeconds, glm::vec2 drawableSize) = 0;
  virtual void Collect(DrawList& out, glm::vec2 drawableSize) = 0;
  // What the current screen may show, hidden dialogs too (CollectUiAhead), for the
  // renderer to make ready in a frame that loads a screen.
  virtual void CollectAhead(std::vector<UiDraw>& /*out*/, glm::vec2 /*drawableSize*/) {}
  virtual int TargetFrameRate() const { return 60; }
  // Grows in a frame that builds or starts a screen: such a frame is a screen's load.
  virtual unsigned long ScreenLoadSteps() const { return 0; }
  // Where a finger would press the current screen's widget at `path` (drawable pixels,
  // origin top left), or why it cannot.
  virtual ClickTarget LocateWidget(const std::string& path) = 0;
};
