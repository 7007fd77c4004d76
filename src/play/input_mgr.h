#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/event.h"
#include "engine/touch_source.h"

// Turns the touch source's fingers into the game's touch down / move / up for one finger
// at a time: touches that start on the UI are ignored (unless TouchOverGUI), every finger
// but the first is ignored, and frames where the finger did not move report nothing.
// One per game screen: creating one replaces (destroys) the registered one.
class InputMgr {
 public:
  using OnTouchHandler = std::function<void(eng::Finger&)>;

  static InputMgr* Inst() { return _inst.get(); }
  static InputMgr& Create(eng::TouchSource& source);
  static void DestroyInstance() { _inst.reset(); }

  eng::Event<eng::Finger&> OnTouchDown;
  eng::Event<eng::Finger&> OnTouchMove;
  eng::Event<eng::Finger&> OnTouchUp;

  bool MultiTouch() const { return _isMultiTouch; }
  void MultiTouch(bool on) { _isMultiTouch = on; }
  bool TouchOverGUI() const { return _touchOverGUI; }
  void TouchOverGUI(bool on) { _touchOverGUI = on; }

  // Enabled on creation: the handlers listen to the touch source.
  void OnEnable();
  void OnDisable();

  void HandleFingerDown(eng::Finger& finger);
  void HandleFingerUpdate(eng::Finger& finger);
  void HandleFingerUp(eng::Finger& finger);

  ~InputMgr();
  InputMgr(const InputMgr&) = delete;
  InputMgr& operator=(const InputMgr&) = delete;

 private:
  explicit InputMgr(eng::TouchSource& source);
  bool tracks(const eng::Finger& finger) const;

  static inline std::unique_ptr<InputMgr> _inst;

  eng::TouchSource& _source;
  bool _isMultiTouch = false;
  bool _touchOverGUI = false;
  glm::vec2 _preTouchPos{0};
  std::vector<const eng::Finger*> fingers;  // at most one
  eng::Subscription _down, _update, _up;
};
