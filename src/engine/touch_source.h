#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/event.h"

namespace eng {

class TouchSource;

// One finger from its down to its up. The same object is passed to every notification
// of that touch. Positions are screen pixels from the bottom-left corner, y up.
struct Finger {
  int index = 0;                      // platform id of the touch; -1 for the mouse
  glm::vec2 startScreenPosition{0};   // where it went down
  glm::vec2 lastScreenPosition{0};    // at the end of the previous frame
  glm::vec2 screenPosition{0};        // now
  bool up = false;                    // lifted this frame
  bool cancelled = false;             // taken away this frame without a release

  // Whether the UI has an element under the finger's current position.
  bool IsOverGui() const;

 private:
  friend class TouchSource;
  const TouchSource* _source = nullptr;
  bool _announced = false;  // its down was raised
};

// Collects the platform's touch and mouse input and hands it out once per frame as
// finger notifications: down (new fingers), update (every finger that is down, also on
// its first and last frame), then up, or cancel for a finger taken away without a
// release (focus lost, a developer panel opened): a cancel is never a click or a shot.
class TouchSource {
 public:
  Event<Finger&> OnFingerDown;
  Event<Finger&> OnFingerUpdate;
  Event<Finger&> OnFingerUp;
  Event<Finger&> OnFingerCancel;

  // Feeding, from the platform (any time between frames).
  void TouchDown(int id, glm::vec2 pixels);
  void TouchMove(int id, glm::vec2 pixels);
  void TouchUp(int id, glm::vec2 pixels);
  void MouseDown(glm::vec2 pixels);
  void MouseMove(glm::vec2 pixels);
  void MouseUp(glm::vec2 pixels);
  // Drops every finger that is down at this point of the input, without an up. Later
  // moves and ups of those ids are ignored; a new down starts a new touch.
  void CancelAll();

  // Mouse input as a finger. With it off, the mouse still acts as the finger on a
  // device without a touch screen (the desktop), so the game stays playable there.
  void SetMouseInput(bool on) { _mouseInput = on; }
  bool MouseInput() const { return _mouseInput; }
  void SetHasTouchScreen(bool has) { _hasTouchScreen = has; }
  bool MouseActsAsFinger() const { return _mouseInput || !_hasTouchScreen; }

  // The UI's answer to "is there an element at this pixel"; none means never.
  void SetOverUiTest(std::function<bool(glm::vec2)> test) { _overUi = std::move(test); }
  bool IsOverUi(glm::vec2 pixels) const { return _overUi && _overUi(pixels); }

  // Called by the frame loop: applies the queued input and raises the notifications.
  void Dispatch();

  const std::vector<std::unique_ptr<Finger>>& Fingers() const { return _fingers; }
  // Fingers compared by id lookups so far (tests check that the work stays linear).
  std::uint64_t LookupSteps() const { return _lookupSteps; }

 private:
  enum class Kind { Down, Move, Up, Cancel };
  struct Raw {
    Kind kind;
    int id;
    glm::vec2 pos;
  };
  void queue(Kind kind, int id, glm::vec2 pos) { _queue.push_back({kind, id, pos}); }
  Finger* find(int id);
  void forget(const Finger* finger);

  std::vector<Raw> _queue;
  std::vector<std::unique_ptr<Finger>> _fingers;  // this frame's, in order of their downs
  std::vector<Finger*> _live;                     // down and neither lifted nor cancelled
  std::function<bool(glm::vec2)> _overUi;
  std::uint64_t _lookupSteps = 0;
  bool _mouseInput = true;
  bool _hasTouchScreen = false;
};

}  // namespace eng
