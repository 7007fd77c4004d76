#include "desktop/finger_router.h"

void FingerRouter::Down(Source src, int64_t pointer, float x, float y) {
  if (copied(src)) return;
  const Key key{src == Source::Touch, pointer};
  if (_active.count(key)) return;  // a repeated press of a held button
  // The mouse is finger -1, as the touch source numbers it; touches count up from 0.
  const int id = src == Source::Mouse ? -1 : _nextId++;
  _active[key] = {id, x, y};
  if (_sink.down) _sink.down(id, x, y);
}

void FingerRouter::Move(Source src, int64_t pointer, float x, float y) {
  if (copied(src)) return;
  auto it = _active.find({src == Source::Touch, pointer});
  if (it == _active.end()) return;  // mouse hovering with no button held
  it->second.x = x, it->second.y = y;
  if (_sink.move) _sink.move(it->second.id, x, y);
}

void FingerRouter::Up(Source src, int64_t pointer, float x, float y) {
  if (copied(src)) return;
  auto it = _active.find({src == Source::Touch, pointer});
  if (it == _active.end()) return;
  const int id = it->second.id;
  _active.erase(it);
  if (_sink.up) _sink.up(id, x, y);
}

void FingerRouter::CancelAll() {
  if (_active.empty()) return;
  _active.clear();
  if (_sink.cancel) _sink.cancel();
}
