#include "engine/touch_source.h"

#include <algorithm>

namespace eng {

namespace {
constexpr int kMouseId = -1;
}

bool Finger::IsOverGui() const { return _source && _source->IsOverUi(screenPosition); }

void TouchSource::TouchDown(int id, glm::vec2 p) { queue(Kind::Down, id, p); }
void TouchSource::TouchMove(int id, glm::vec2 p) { queue(Kind::Move, id, p); }
void TouchSource::TouchUp(int id, glm::vec2 p) { queue(Kind::Up, id, p); }
void TouchSource::MouseDown(glm::vec2 p) {
  if (MouseActsAsFinger()) queue(Kind::Down, kMouseId, p);
}
void TouchSource::MouseMove(glm::vec2 p) {
  if (MouseActsAsFinger()) queue(Kind::Move, kMouseId, p);
}
void TouchSource::MouseUp(glm::vec2 p) {
  // Always let a mouse gesture end, even if the switch changed while it was down.
  queue(Kind::Up, kMouseId, p);
}
void TouchSource::CancelAll() { queue(Kind::Cancel, 0, {}); }

// Only live fingers are searched: a frame with many taps stays linear.
Finger* TouchSource::find(int id) {
  for (Finger* f : _live) {
    ++_lookupSteps;
    if (f->index == id) return f;
  }
  return nullptr;
}

void TouchSource::forget(const Finger* finger) { std::erase(_live, finger); }

void TouchSource::Dispatch() {
  for (auto& f : _fingers) f->lastScreenPosition = f->screenPosition;
  std::vector<Finger*> added;
  for (const Raw& raw : _queue) {
    if (raw.kind == Kind::Cancel) {
      for (Finger* f : _live) f->cancelled = true;
      _live.clear();
      continue;
    }
    Finger* f = find(raw.id);
    if (raw.kind == Kind::Down) {
      if (f) continue;  // a second down without an up: keep the touch we have
      auto finger = std::make_unique<Finger>();
      finger->index = raw.id;
      finger->startScreenPosition = finger->lastScreenPosition = finger->screenPosition = raw.pos;
      finger->_source = this;
      added.push_back(finger.get());
      _live.push_back(finger.get());
      _fingers.push_back(std::move(finger));
    } else if (f) {
      f->screenPosition = raw.pos;
      if (raw.kind == Kind::Up) {
        f->up = true;
        forget(f);
      }
    }
  }
  _queue.clear();

  // Handlers may feed new input; it waits for the next frame. Fingers stay alive until
  // the end of this dispatch. A finger cancelled in the frame it went down was never
  // announced, so it is dropped without a word.
  for (Finger* f : added) {
    if (f->cancelled) continue;
    f->_announced = true;
    OnFingerDown.Raise(*f);
  }
  for (std::size_t i = 0; i < _fingers.size(); ++i)
    if (!_fingers[i]->cancelled) OnFingerUpdate.Raise(*_fingers[i]);
  for (std::size_t i = 0; i < _fingers.size(); ++i) {
    Finger& f = *_fingers[i];
    if (f.cancelled) {
      if (f._announced) OnFingerCancel.Raise(f);
    } else if (f.up) {
      OnFingerUp.Raise(f);
    }
  }
  std::erase_if(_fingers, [](const auto& f) { return f->up || f->cancelled; });
}

}  // namespace eng
