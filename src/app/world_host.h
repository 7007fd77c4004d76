#pragma once
#include <optional>
#include <string>

#include "app/app_host.h"
#include "engine/event.h"
#include "engine/world.h"

// Runs the engine's world in the desktop loop: fingers go to its touch source (the
// mouse as the mouse finger, touches as touches), each frame is one World::Frame, and
// the current screen is collected for drawing.
class WorldHost final : public AppHost {
 public:
  explicit WorldHost(eng::World& world);

  void FingerDown(int id, glm::vec2 pos) override;
  void FingerMove(int id, glm::vec2 pos) override;
  void FingerUp(int id, glm::vec2 pos) override;
  void CancelFingers() override { _world.touch.CancelAll(); }
  void Key(const std::string& name) override { _world.OnKey.Raise(name); }
  void Background() override { _world.EnterBackground(); }
  void FocusLost() override { _world.OnFocusLost.Raise(); }
  void SetSafeArea(const external::Rect& safe) override { _safe = safe; }
  void Step(float realSeconds, glm::vec2 drawableSize) override;
  void Collect(DrawList& out, glm::vec2 drawableSize) override;
  void CollectAhead(std::vector<UiDraw>& out, glm::vec2 drawableSize) override;
  int TargetFrameRate() const override { return _world.clock.TargetFrameRate(); }
  unsigned long ScreenLoadSteps() const override { return _world.screens.LoadSteps(); }
  ClickTarget LocateWidget(const std::string& path) override;
  // The on-screen rectangle of the current screen's widget at `path` (view pixels, origin
  // top left), or nothing when it is missing or hidden: for checks of the layout.
  std::optional<eng::Rect> WidgetRect(const std::string& path);

 private:
  using MouseCall = void (eng::TouchSource::*)(glm::vec2);
  using TouchCall = void (eng::TouchSource::*)(int, glm::vec2);
  void send(int id, glm::vec2 pos, MouseCall mouse, TouchCall touch);

  eng::World& _world;
  glm::vec2 _size{0};
  std::optional<external::Rect> _safe;  // as last told; the whole view until then
  external::Rect _shownSafe;            // as the display reports it now
  eng::Subscription _activated;
};
