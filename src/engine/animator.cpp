/*
 * Turns a named clip into a tween sequence that drives the clip's apply function from 0 to 1 and
 * calls handlers along the way. SetTrigger cuts the running clip, shows the first frame and builds
 * the sequence; its callbacks look handlers up by name when they fire, so a handler can be set
 * after the clip has started. The lifetime token ties each sequence to its clip.
 */
#include "engine/animator.h"

#include <algorithm>

#include "engine/tween_mgr.h"
#include "engine/widget.h"
#include "ground/logger.h"

namespace eng {

Animator::Animator(Widget& widget, TweenMgr& tweens) : _widget(widget), _tweens(tweens) {
  _onEnable = widget.OnEnable.Subscribe([this] {
    if (!_entry.empty()) SetTrigger(_entry);
  });
  _onDisable = widget.OnDisable.Subscribe([this] { Stop(); });
}

void Animator::AddClip(std::string trigger, AnimClip clip) { _clips[std::move(trigger)] = std::move(clip); }

void Animator::On(std::string handler, Callback callback) { _handlers[std::move(handler)] = std::move(callback); }

void Animator::Stop() {
  // The running sequence targets the old token, which expires here. The widget keeps whatever look
  // was applied last.
  _clipLife.Renew();
  _playing.clear();
}

void Animator::call(const std::string& handler) {
  if (handler.empty()) return;
  auto it = _handlers.find(handler);
  if (it == _handlers.end() || !it->second) return;
  Callback cb = it->second;  // the handler may replace itself
  cb();
}

void Animator::SetTrigger(const std::string& trigger) {
  auto it = _clips.find(trigger);
  if (it == _clips.end()) {
    Logger::LogErrorFormat("Animator.SetTrigger {0} has no clip \"{1}\"", _widget.name, trigger);
    return;
  }
  Stop();
  _playing = trigger;
  const AnimClip& clip = it->second;
  Widget* w = &_widget;
  auto apply = clip.apply;
  // Shows the start at once, so the widget doesn't keep its old look until the first tween update.
  if (apply) apply(*w, 0);

  Sequence& seq = _tweens.NewSequence();
  seq.SetUnscaled().SetTarget(_clipLife.Token());
  seq.Append(_tweens.Float(_widget.Token(), [] { return 0.0f; }, [w, apply](float t) { if (apply) apply(*w, t); },
                           1.0f, clip.duration)
                 .SetEase(Ease::Linear));
  for (const auto& ev : clip.events) {
    const std::string handler = ev.handler;
    // An event past the end is pulled back to it: one at 0.5 s in a 0.3 s clip fires at 0.3 s.
    seq.InsertCallback(std::min(ev.time, clip.duration), [this, handler] { call(handler); });
  }
  const LifeToken life = _clipLife.Token();
  // An end handler may already have started another clip. The captured token is then expired, and
  // the new name in _playing must survive.
  seq.AppendCallback([this, life] {
    if (!life.expired()) _playing.clear();
  });
}

AnimClip FadeClip(float from, float to, float duration, std::string endHandler) {
  AnimClip clip;
  clip.duration = duration;
  clip.apply = [from, to](Widget& w, float t) { w.alpha = from + (to - from) * t; };
  clip.events.push_back({duration, std::move(endHandler)});
  return clip;
}

AnimClip PopClip(bool in, float duration, std::string endHandler) {
  AnimClip clip;
  clip.duration = duration;
  clip.apply = [in](Widget& w, float t) {
    // k is the eased progress. On the way out, k 0.25 gives alpha 0.75 and scale 0.975.
    const float k = in ? Evaluate(Ease::OutQuad, t) : Evaluate(Ease::InQuad, t);
    w.alpha = in ? k : 1 - k;
    const float s = in ? 0.9f + 0.1f * k : 1 - 0.1f * k;
    w.scale = glm::vec2(s);
  };
  clip.events.push_back({duration, std::move(endHandler)});
  return clip;
}

AnimClip NextClip(float duration, float distance, std::string outHandler, std::string inHandler) {
  AnimClip clip;
  clip.duration = duration;
  clip.apply = [distance](Widget& w, float t) {
    // At t 0.25 k is 0.5, half way out. At t 0.5 it is 1 and the content is invisible, which is
    // when outHandler can swap it unseen.
    const float k = t < 0.5f ? t * 2 : (1 - t) * 2;  // out then back in
    w.shift.x = -distance * k;
    w.alpha = 1 - k;
  };
  clip.events.push_back({duration / 2, std::move(outHandler)});
  clip.events.push_back({duration, std::move(inHandler)});
  return clip;
}

}  // namespace eng
