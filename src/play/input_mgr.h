#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "engine/event.h"
#include "engine/touch_source.h"

// Turns the touch source's fingers into the game's touch down / move / up for one finger
// at a time: touches that start on the UI are ignored (unless TouchOverGUI), every finger
// but the first is ignored, and frames where the finger did not move report nothing. A
// finger taken away without a release (focus lost) ends with OnTouchCancel instead.
//
// One per game screen, owned by it (a member). Start() or OnEnable() registers it as
// Inst(); its destructor clears the registration only while it is still its own, because
// the next screen (and its manager) is built while the old one still lives.
class InputMgr {
 public:
  using OnTouchHandler = std::function<void(eng::Finger&)>;

  // The manager started or enabled last, until it is destroyed.
  static InputMgr* Inst() { return _inst; }
  // A started manager for the caller to own.
  static std::unique_ptr<InputMgr> Create(eng::TouchSource& source);

  // Switches the source's mouse input off (fingers come from touches only).
  explicit InputMgr(eng::TouchSource& source);
  ~InputMgr();
  InputMgr(const InputMgr&) = delete;
  InputMgr& operator=(const InputMgr&) = delete;

  eng::Event<eng::Finger&> OnTouchDown;
  eng::Event<eng::Finger&> OnTouchMove;
  eng::Event<eng::Finger&> OnTouchUp;
  eng::Event<eng::Finger&> OnTouchCancel;

  bool MultiTouch() const { return _isMultiTouch; }
  void MultiTouch(bool on) { _isMultiTouch = on; }
  bool TouchOverGUI() const { return _touchOverGUI; }
  void TouchOverGUI(bool on) { _touchOverGUI = on; }

  // Registers and enables: the screen calls it from its own Start.
  void Start() { OnEnable(); }
  // Enabled: registered, the handlers listen to the touch source. Disabled: they do not,
  // and a finger held at that moment is forgotten, so the next touch gets through.
  void OnEnable();
  void OnDisable();
  bool Enabled() const { return _down.Active(); }

  void HandleFingerDown(eng::Finger& finger);
  void HandleFingerUpdate(eng::Finger& finger);
  void HandleFingerUp(eng::Finger& finger);
  void HandleFingerCancel(eng::Finger& finger);

  bool Tracking() const { return _finger != nullptr; }
  // Lets go of the tracked finger as if it had been taken away: OnTouchCancel now, and
  // neither its moves nor its release are reported (a dialog opened over it). A touch
  // that starts after this gets through.
  void CancelTouch();

 private:
  bool tracks(const eng::Finger& finger) const { return _finger == &finger; }
  void forget();

  static inline InputMgr* _inst = nullptr;

  eng::TouchSource& _source;
  bool _isMultiTouch = false;
  bool _touchOverGUI = false;
  glm::vec2 _preTouchPos{0};
  eng::Finger* _finger = nullptr;  // the one tracked finger, if any
  eng::Subscription _down, _update, _up, _cancel;
};
