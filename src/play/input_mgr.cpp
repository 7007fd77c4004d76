#include "play/input_mgr.h"

#include <algorithm>

InputMgr& InputMgr::Create(eng::TouchSource& source) {
  _inst.reset();  // the older manager goes first
  _inst.reset(new InputMgr(source));
  return *_inst;
}

InputMgr::InputMgr(eng::TouchSource& source) : _source(source) {
  _source.SetMouseInput(false);  // fingers come from touches only
  fingers.clear();
  OnEnable();
}

InputMgr::~InputMgr() = default;

void InputMgr::OnEnable() {
  _down = _source.OnFingerDown.Subscribe([this](eng::Finger& f) { HandleFingerDown(f); });
  _update = _source.OnFingerUpdate.Subscribe([this](eng::Finger& f) { HandleFingerUpdate(f); });
  _up = _source.OnFingerUp.Subscribe([this](eng::Finger& f) { HandleFingerUp(f); });
}

void InputMgr::OnDisable() {
  _down.Reset();
  _update.Reset();
  _up.Reset();
}

bool InputMgr::tracks(const eng::Finger& finger) const {
  return std::find(fingers.begin(), fingers.end(), &finger) != fingers.end();
}

void InputMgr::HandleFingerDown(eng::Finger& finger) {
  if (_isMultiTouch) return;
  if ((_touchOverGUI || !finger.IsOverGui()) && fingers.empty()) fingers.push_back(&finger);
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
  if (_isMultiTouch || !tracks(finger)) return;
  OnTouchUp.Raise(finger);
  _preTouchPos = {0, 0};
  fingers.clear();
}
