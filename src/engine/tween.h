#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ease.h"
#include "engine/event.h"
#include "engine/lifetime.h"

namespace eng {

class TweenMgr;

// One animation over time. Created by TweenMgr (which owns it while it plays) and set up
// with the chained setters right after creation. A tween bound to a target (a node or any
// object with a Lifetime) is killed silently, without callbacks, once the target is gone.
// Start values are read when the tween starts, after its delay.
class Tween {
 public:
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  Tween& SetId(std::string id) { _id = std::move(id); return *this; }
  Tween& SetEase(Ease ease) { _ease = ease; return *this; }
  Tween& SetDelay(float seconds) { _delay = seconds > 0 ? seconds : 0; return *this; }
  // Plays the tween `loops` times; -1 repeats forever.
  Tween& SetLoops(int loops) { _loops = loops; return *this; }
  // Runs on real time, unaffected by the time scale (dialogs, coin trails).
  Tween& SetUnscaled(bool unscaled = true) { _unscaled = unscaled; return *this; }
  // Binds the tween to one more owner (a node tween is already bound to its node).
  Tween& SetTarget(LifeToken owner) { _owner = std::move(owner); return *this; }
  Tween& OnStart(Callback cb) { _onStart = std::move(cb); return *this; }
  Tween& OnUpdate(Callback cb) { _onUpdate = std::move(cb); return *this; }
  Tween& OnComplete(Callback cb) { _onComplete = std::move(cb); return *this; }

  const std::string& Id() const { return _id; }
  Ease GetEase() const { return _ease; }
  float Delay() const { return _delay; }
  float Duration() const { return _duration; }  // one loop
  bool Unscaled() const { return _unscaled; }
  bool IsComplete() const { return _completed; }
  bool IsKilled() const { return _killed; }
  bool Endless() const { return _loops < 0; }
  // Delay plus every loop; a very large number for endless tweens.
  double TotalDuration() const;

  // Moves the tween forward by `dt` seconds (its delay first). Engine use.
  void Advance(float dt);
  // Jumps to the end and runs the remaining callbacks (endless tweens only stop).
  void Complete();
  void Kill() { _killed = true; }
  virtual bool TargetAlive() const { return Alive(_target) && Alive(_owner); }
  // Whether the tween moves or was asked for by the object behind `token` (a sequence
  // also answers for the tweens it holds).
  virtual bool BoundTo(const LifeToken& token) const;

 protected:
  explicit Tween(float duration) : _duration(duration > 0 ? duration : 0) {}
  float Eased(double loopTime) const;  // eased fraction of one loop
  void BindTo(LifeToken target) { _target = std::move(target); }

  virtual void Begin() {}                   // read start values
  virtual void Apply(double loopTime) = 0;  // show the state at `loopTime` into the loop
  virtual void Rewind() {}                  // a new loop begins
  void SetDuration(float d) { _duration = d > 0 ? d : 0; }

 private:
  friend class Sequence;
  void Seek(double playTime);  // time since the end of the delay; never goes back
  void ResetForReplay();

  std::string _id;
  Ease _ease = kDefaultEase;
  float _delay = 0;
  float _duration = 0;
  int _loops = 1;
  bool _unscaled = false;
  LifeToken _target;  // what the tween moves
  LifeToken _owner;   // who asked for it
  Callback _onStart, _onUpdate, _onComplete;

  double _delayPassed = 0;
  double _played = 0;
  int _loop = 0;
  bool _started = false;
  bool _completed = false;
  bool _killed = false;
};

// Tweens and callbacks laid out on one timeline. Append places after everything so far;
// Join starts together with the last appended item; Insert places at a given time.
// Nested tweens keep their own ease and delay; their ids and loops of -1 are ignored.
class Sequence final : public Tween {
 public:
  explicit Sequence(TweenMgr& owner) : Tween(0), _mgr(owner) {}

  Sequence& Append(Tween& tween);
  Sequence& Join(Tween& tween);
  Sequence& Insert(float at, Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(Callback cb);
  Sequence& InsertCallback(float at, Callback cb);

  bool TargetAlive() const override;
  bool BoundTo(const LifeToken& token) const override;

 private:
  struct Item {
    double start = 0;
    std::unique_ptr<Tween> tween;  // empty for a callback
    Callback callback;
    bool fired = false;
  };
  void place(double start, Tween& tween);
  void insert(Item item);
  void Apply(double loopTime) override;
  void Rewind() override;

  TweenMgr& _mgr;
  std::vector<Item> _items;
  double _lastStart = 0;
};

}  // namespace eng
