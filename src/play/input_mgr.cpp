/*
 * Follows one finger through the touch source's four events and passes on what happens to it as
 * the manager's own events. HandleFingerDown picks the finger; the update, up and cancel handlers
 * compare against that pointer and drop other fingers. Up, cancel, CancelTouch and OnDisable let
 * it go. OnEnable has to run before anything arrives from the source.
 */
#include "play/input_mgr.h"

std::unique_ptr<InputMgr> InputMgr::Create(eng::TouchSource& source) {
  auto mgr = std::make_unique<InputMgr>(source);
  mgr->Start();
  return mgr;
}

InputMgr::InputMgr(eng::TouchSource& source) : _source(source) { _source.SetMouseInput(false); }

InputMgr::~InputMgr() {
  if (_inst == this) _inst = nullptr;
}

void InputMgr::OnEnable() {
  _inst = this;
  // The registration above happens even when already enabled, so a second call makes this Inst()
  // again without subscribing twice.
  if (Enabled()) return;
  _down = _source.OnFingerDown.Subscribe([this](eng::Finger& f) { HandleFingerDown(f); });
  _update = _source.OnFingerUpdate.Subscribe([this](eng::Finger& f) { HandleFingerUpdate(f); });
  _up = _source.OnFingerUp.Subscribe([this](eng::Finger& f) { HandleFingerUp(f); });
  _cancel = _source.OnFingerCancel.Subscribe([this](eng::Finger& f) { HandleFingerCancel(f); });
}

void InputMgr::OnDisable() {
  _down.Reset();
  _update.Reset();
  _up.Reset();
  _cancel.Reset();
  // Its up will not be heard: a finger kept now would block every later touch.
  forget();
}

void InputMgr::forget() {
  _finger = nullptr;
  _preTouchPos = {0, 0};
}

void InputMgr::HandleFingerDown(eng::Finger& finger) {
  if (_isMultiTouch) return;
  if ((_touchOverGUI || !finger.IsOverGui()) && !_finger) _finger = &finger;
  // A second finger leaves _finger as it was and stops here; so does a first one that began on the
  // UI while _touchOverGUI is off.
  if (!tracks(finger)) return;
  _preTouchPos = finger.startScreenPosition;
  OnTouchDown.Raise(finger);
}

void InputMgr::HandleFingerUpdate(eng::Finger& finger) {
  if (_isMultiTouch || !tracks(finger)) return;
  if (finger.screenPosition.x == _preTouchPos.x && finger.screenPosition.y == _preTouchPos.y) return;
  OnTouchMove.Raise(finger);
  _preTouchPos = finger.screenPosition;
}

void InputMgr::HandleFingerUp(eng::Finger& finger) {
  if (!tracks(finger)) return;
  // With multi-touch on nothing is reported, but the finger is still let go.
  if (!_isMultiTouch) OnTouchUp.Raise(finger);
  // Let go only after the handlers have run, so Tracking() is still true inside OnTouchUp. The
  // cancel paths do it the other way round.
  forget();
}

void InputMgr::HandleFingerCancel(eng::Finger& finger) {
  if (!tracks(finger)) return;
  // Forgetting first means a handler that calls CancelTouch finds no finger and returns, so the
  // cancel is not raised again.
  forget();
  if (!_isMultiTouch) OnTouchCancel.Raise(finger);
}

void InputMgr::CancelTouch() {
  if (!_finger) return;
  // The reference is taken now because forget() nulls the pointer, and the event still needs the
  // finger.
  eng::Finger& finger = *_finger;
  forget();
  if (!_isMultiTouch) OnTouchCancel.Raise(finger);
}
