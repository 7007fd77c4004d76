#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/canvas.h"
#include "engine/clock.h"
#include "engine/event.h"
#include "engine/physics.h"
#include "engine/scheduler.h"
#include "engine/screen.h"
#include "engine/touch_source.h"
#include "engine/tween_mgr.h"
#include "engine/url_opener.h"
#include "ground/random.h"

namespace eng {

// Everything that runs the frame, in one place. One per process; the game reaches it
// through references handed to its objects.
//
// Frame(realSeconds), in order:
//   1. the clock ticks (scaled time = real time x time scale)
//   2. a requested screen is built, or a built one activated
//   3. input: finished audio loads, then finger notifications (and UI button presses)
//   4. scheduler: due delayed calls
//   5. physics: fixed steps on scaled time, with contact callbacks
//   6. OnUpdate(scaled, unscaled): per-frame work of the objects that subscribed
//   7. tweens (scaled and unscaled), with their completions
//   8. trail points sampled and aged
//   9. the render hook
class World {
 public:
  explicit World(std::unique_ptr<AudioDevice> audio = nullptr, std::unique_ptr<IRandom> random = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Clock clock;
  Scheduler scheduler;
  TweenMgr tweens;
  Physics physics;
  TouchSource touch;
  ScreenMgr screens;
  // A canvas above every screen, kept across screen loads: it is drawn last and takes
  // touches first, so whatever it shows (a full-window advert) covers the game.
  Canvas overlay;
  Event<float, float> OnUpdate;          // scaled and unscaled seconds of this frame
  // Key presses from the platform, by key name ("Escape", "Left", "F11"); raised when
  // the platform hands them over, between frames.
  Event<const std::string&> OnKey;
  // The app is going to the background or quitting (a phone's will-enter-background, a
  // desktop window closing): the last chance to save. Raised by EnterBackground.
  Event<> OnBackground;
  // The screen (window, canvas) changed size, in pixels; raised by SetScreenSize.
  Event<glm::vec2> OnScreenSizeChanged;
  std::function<void(World&)> renderHook;

  AudioDevice& Audio() { return *_audio; }
  IRandom& Random() { return *_random; }
  void SetRandom(std::unique_ptr<IRandom> random);

  glm::vec2 ScreenSize() const { return _screen; }
  // Ignores a zero size (a minimised window); raises OnScreenSizeChanged on a change.
  void SetScreenSize(glm::vec2 pixels);
  // The platform calls this when the app goes to the background or is about to quit.
  void EnterBackground() { OnBackground.Raise(); }

  // Web addresses go to the system browser through the backend's opener; without one
  // (headless runs) they are logged and recorded only.
  void SetUrlOpener(std::unique_ptr<UrlOpener> opener);
  UrlOpener& Urls() { return *_urls; }
  bool OpenURL(const std::string& url);

  void Frame(float realSeconds);
  // Runs frames of `step` seconds until `seconds` have passed (tests, tools).
  void Run(float seconds, float step = 1.0f / 60);

 private:
  std::unique_ptr<AudioDevice> _audio;
  std::unique_ptr<IRandom> _random;
  std::unique_ptr<UrlOpener> _urls;
  glm::vec2 _screen{1080, 1920};
  Subscription _uiDown, _uiUp, _uiCancel, _activated;
  const Finger* _uiFinger = nullptr;  // the finger pressing the UI, compared only
  Canvas* _pressedCanvas = nullptr;   // the canvas that finger went down on
  Canvas* canvasAt(glm::vec2 pixels);
  bool isCurrentUi(const Canvas* canvas);
};

// Samples the world position of every node with a Trail under `root` and ages the points.
void UpdateTrails(Node& root, float seconds);

}  // namespace eng
