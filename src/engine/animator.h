#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/lifetime.h"

namespace eng {

class TweenMgr;
class Widget;

// A short animation of a widget, played by name. `apply` shows the clip at fraction t
// (0..1); each event calls the named handler when the clip passes its time.
struct AnimClip {
  float duration = 0.3f;
  std::function<void(Widget&, float t)> apply;
  struct Event {
    float time;  // seconds into the clip
    std::string handler;
  };
  std::vector<Event> events;
};

// Plays named clips ("FadeIn", "FadeOut", "Next", ...) on its widget on unscaled time,
// so dialogs animate while the game is paused. A new trigger cuts the running clip.
// The entry clip plays whenever the widget is switched on; switching it off stops
// any clip without calling its handlers.
class Animator {
 public:
  Animator(Widget& widget, TweenMgr& tweens);

  void AddClip(std::string trigger, AnimClip clip);
  void SetEntry(std::string trigger) { _entry = std::move(trigger); }
  // The game's end handlers ("OnAnimFadeInDone", ...), called by clip events.
  void On(std::string handler, Callback callback);

  void SetTrigger(const std::string& trigger);
  bool Playing() const { return !_playing.empty(); }
  const std::string& PlayingClip() const { return _playing; }
  void Stop();

 private:
  void call(const std::string& handler);

  Widget& _widget;
  TweenMgr& _tweens;
  std::map<std::string, AnimClip> _clips;
  std::map<std::string, Callback> _handlers;
  std::string _entry;
  std::string _playing;
  Lifetime _clipLife;  // renewed to cut the running clip
  Subscription _onEnable, _onDisable;
};

// Stock clips. Each ends by calling `endHandler` (skipped when empty).
AnimClip FadeClip(float fromAlpha, float toAlpha, float duration, std::string endHandler);
// Fade with a slight zoom: in from 0.9, out to 0.9.
AnimClip PopClip(bool in, float duration, std::string endHandler);
// Slides the content out to the left, calls `outHandler`, slides it back in and calls
// `inHandler` (a dialog swapping to its next page).
AnimClip NextClip(float duration, float distance, std::string outHandler, std::string inHandler);

}  // namespace eng
