/*
 * Plays tweens by turning elapsed time into a position within a loop. Advance uses up the delay
 * and passes the play time to Seek, which starts the tween once, steps through finished loops and
 * calls the derived Apply. A Sequence is itself a tween whose Apply seeks its children, so they
 * are driven by its clock and not by Advance. Callbacks may kill the tween, which is why the
 * killed flag is checked again after them.
 */
#include "engine/tween.h"

#include <algorithm>
#include <limits>

#include "engine/scheduler.h"
#include "engine/tween_mgr.h"
#include "ground/logger.h"

namespace eng {
namespace {
// Frame steps add up with rounding; a tween counts as ended this close to its end.
constexpr double kEps = 1e-5;
constexpr double kForever = 1e12;
}  // namespace

double Tween::TotalDuration() const {
  if (_loops < 0) return kForever;
  // Loop counts of 0 and 1 both play once. Delay 0.5, duration 2 and 3 loops give 6.5.
  return _delay + static_cast<double>(_duration) * std::max(1, _loops);
}

float Tween::Eased(double loopTime) const {
  if (_duration <= 0) return 1;
  return Evaluate(_ease, static_cast<float>(loopTime / _duration));
}

bool Tween::BoundTo(const LifeToken& token) const { return SameOwner(_target, token) || SameOwner(_owner, token); }

void Tween::Advance(float dt) {
  if (_killed || _completed) return;
  double step = dt;
  if (_delayPassed + kEps < _delay) {
    _delayPassed += step;
    if (_delayPassed + kEps < _delay) return;
    // The part of the frame beyond the delay is played at once: delay 0.5, passed 0.4 and dt 0.25
    // leave a step of 0.15.
    step = _delayPassed - _delay;
    _delayPassed = _delay;
  }
  _played += step;
  Seek(_played);
}

void Tween::Seek(double playTime) {
  if (_killed || _completed) return;
  if (!TargetAlive()) {
    _killed = true;
    return;
  }
  if (!_started) {
    _started = true;
    Begin();
    SafeCall(_onStart, "Tween.OnStart");
    if (_killed) return;
  }
  const int loops = _loops < 0 ? std::numeric_limits<int>::max() : std::max(1, _loops);
  // Each pass finishes one loop, so a long frame skips none. With duration 1, 3 loops and playTime
  // 2.5, it applies the end of two loops, rewinding after each, then shows 0.5 of the third.
  for (;;) {
    const double loopStart = static_cast<double>(_loop) * _duration;
    const double loopEnd = loopStart + _duration;
    // An endless tween of zero length would never get past loopEnd, so it is applied once per
    // call.
    const bool endlessInstant = _loops < 0 && _duration <= 0;
    if (playTime + kEps < loopEnd || endlessInstant) {
      Apply(std::max(0.0, playTime - loopStart));
      if (_killed) return;
      SafeCall(_onUpdate, "Tween.OnUpdate");
      return;
    }
    Apply(_duration);
    if (_killed) return;
    if (_loop + 1 >= loops) {
      // Set before the callbacks, so calling Complete from one of them does nothing.
      _completed = true;
      SafeCall(_onUpdate, "Tween.OnUpdate");
      SafeCall(_onComplete, "Tween.OnComplete");
      return;
    }
    ++_loop;
    Rewind();
  }
}

void Tween::Complete() {
  if (_killed || _completed) return;
  if (_loops < 0) {
    _killed = true;
    return;
  }
  _delayPassed = _delay;
  _played = TotalDuration() - _delay;
  Seek(_played);
}

// _started stays set: a replay keeps the start values first read and does not repeat OnStart.
void Tween::ResetForReplay() {
  _loop = 0;
  _played = 0;
  _completed = false;
  Rewind();
}

// ---- Sequence ----

void Sequence::place(double start, Tween& tween) {
  if (&tween == this) {
    Logger::LogError("Sequence: cannot hold itself");
    return;
  }
  std::unique_ptr<Tween> owned = _mgr.Adopt(tween);
  if (!owned) {
    Logger::LogError("Sequence: a tween can join one sequence only");
    return;
  }
  if (owned->_loops < 0) owned->_loops = 1;  // an endless child would never let the sequence end
  // The child's delay moves into its start, because Seek knows nothing of delays. Placed at 1 with
  // delay 0.5 and duration 2, it runs from 1.5 to 3.5. Clear the delay before TotalDuration, or it
  // counts twice.
  start += owned->_delay;
  owned->_delay = 0;
  const double end = start + owned->TotalDuration();
  SetDuration(static_cast<float>(std::max<double>(Duration(), end)));
  insert({start, std::move(owned), {}, false});
}

void Sequence::insert(Item item) {
  // Kept in time order so that one long frame still runs items in their order.
  auto at = std::upper_bound(_items.begin(), _items.end(), item.start,
                             [](double t, const Item& i) { return t < i.start; });
  // upper_bound puts an item after those with the same start, so ties run in the order they were
  // added.
  _items.insert(at, std::move(item));
}

Sequence& Sequence::Append(Tween& tween) {
  // Read before place lengthens the sequence; Join reuses it to start at the same time.
  _lastStart = Duration();
  place(_lastStart, tween);
  return *this;
}

Sequence& Sequence::Join(Tween& tween) {
  place(_lastStart, tween);
  return *this;
}

Sequence& Sequence::Insert(float at, Tween& tween) {
  place(at, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  SetDuration(Duration() + std::max(0.0f, seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(Callback cb) {
  return InsertCallback(Duration(), std::move(cb));
}

Sequence& Sequence::InsertCallback(float at, Callback cb) {
  insert({std::max(0.0f, at), nullptr, std::move(cb), false});
  return *this;
}

// Seek asks this first, so one lost child target stops the whole sequence.
bool Sequence::TargetAlive() const {
  if (!Tween::TargetAlive()) return false;
  for (const auto& item : _items)
    if (item.tween && !item.tween->TargetAlive()) return false;
  return true;
}

bool Sequence::BoundTo(const LifeToken& token) const {
  if (Tween::BoundTo(token)) return true;
  for (const auto& item : _items)
    if (item.tween && item.tween->BoundTo(token)) return true;
  return false;
}

void Sequence::Apply(double loopTime) {
  for (auto& item : _items) {
    if (loopTime + kEps < item.start) continue;
    if (!item.tween) {
      if (item.fired) continue;
      item.fired = true;
      SafeCall(item.callback, "Sequence callback");
      if (!TargetAlive()) Kill();  // the callback destroyed what the rest would touch
    } else if (!item.tween->_completed) {
      // Cut to the child's length so an overshooting frame lands on its end: loopTime 5, start 1
      // and length 2 give 2. The child is then complete and skipped until Rewind.
      const double local = std::min(loopTime - item.start, item.tween->TotalDuration());
      item.tween->Seek(std::max(0.0, local));
      if (item.tween->_killed) Kill();
    }
    if (IsKilled()) return;
  }
}

void Sequence::Rewind() {
  for (auto& item : _items) {
    item.fired = false;
    if (item.tween) item.tween->ResetForReplay();
  }
}

}  // namespace eng
