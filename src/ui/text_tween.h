#pragma once
#include <cstdint>
#include <string>

#include "engine/event.h"
#include "engine/lifetime.h"

namespace eng {
class Widget;
class World;
}  // namespace eng

// A number label that counts to a new value in equal steps at a fixed tick instead of
// jumping (the HUD's coins and scores, the end dialog's scores).
class TextTween {
 public:
  enum class Format { NOR = 0, COMMA = 1 };

  // Writes into the label of `widget`; ticks from the world's per-frame call.
  TextTween(eng::World& world, eng::Widget& widget);

  float Interval() const { return _interval; }
  void Interval(float seconds) { _interval = seconds < 0 ? 0 : seconds; }
  std::int64_t Value() const { return _value; }
  void Value(std::int64_t value);  // shows it at once; a running count stops
  Format format() const { return _format; }
  void format(Format f) { _format = f; }
  bool UnScaledTime() const { return _unScaledTime; }
  void UnScaledTime(bool on) { _unScaledTime = on; }

  // Counts to `value` over about `dt` seconds.
  void ToValue(std::int64_t value, float dt);
  void UpdateLabel();
  // The per-frame step, with the frame's game time and real time.
  void Tick(float deltaTime, float unscaledDeltaTime);

  std::int64_t ToValue() const { return _toValue; }
  std::int64_t Step() const { return _step; }

 private:
  std::int64_t _value = 0;
  std::int64_t _toValue = 0;
  float _interval = 0.05f;
  float _timePassed = 0;
  std::int64_t _step = 0;
  Format _format = Format::NOR;
  bool _unScaledTime = false;
  eng::Widget* text;
  eng::LifeToken _textLife;
  eng::Subscription _tick;
};

// Decimal digits grouped in thousands with ',' ("n0" without decimals).
std::string GroupThousands(std::int64_t value);
