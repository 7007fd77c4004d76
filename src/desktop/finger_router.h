#pragma once
#include <cstdint>
#include <functional>
#include <map>

// Turns desktop pointer input into fingers: mouse button 1 is one finger, each touch
// is a finger. Input that the system copied from the other kind (a touch reported
// again as a mouse click, or the reverse) is dropped, so one gesture never yields
// two fingers. Positions are drawable pixels, origin top left. The mouse finger has
// id -1, touches 0 and up.
class FingerRouter {
 public:
  enum class Source { Mouse, Touch, MouseFromTouch, TouchFromMouse };
  struct Sink {
    std::function<void(int id, float x, float y)> down, move, up;
    std::function<void()> cancel;  // every finger taken away without a release
  };

  explicit FingerRouter(Sink sink) : _sink(std::move(sink)) {}

  void Down(Source src, int64_t pointer, float x, float y);
  void Move(Source src, int64_t pointer, float x, float y);
  void Up(Source src, int64_t pointer, float x, float y);
  // Forgets every held finger and reports one cancel, not ups: losing the window's focus,
  // opening the developer panel or quitting is never a click or a shot. The rest of a
  // cancelled gesture (its moves and its release) is then ignored.
  void CancelAll();
  size_t activeFingers() const { return _active.size(); }

 private:
  static bool copied(Source s) { return s == Source::MouseFromTouch || s == Source::TouchFromMouse; }
  struct Key {
    bool touch;
    int64_t pointer;
    bool operator<(const Key& o) const { return touch != o.touch ? touch < o.touch : pointer < o.pointer; }
  };
  struct Finger {
    int id;
    float x, y;
  };

  Sink _sink;
  std::map<Key, Finger> _active;
  int _nextId = 0;
};
