#include "ui/text_tween.h"

#include <cmath>

#include "engine/widget.h"
#include "engine/world.h"
#include "ground/logger.h"

std::string GroupThousands(std::int64_t value) {
  const bool negative = value < 0;
  // Through unsigned so the smallest value has a magnitude too.
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: 1234567 gets one at 6 left
    // and one at 3 left, giving 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return negative ? "-" + out : out;
}

TextTween::TextTween(eng::World& world, eng::Widget& widget) : text(&widget), _textLife(widget.Token()) {
  Logger::AssertFormat(widget.label.has_value(), "TextTween {0}: no text label", widget.name);
  if (widget.label) widget.label->alsoShows = "0123456789,-";  // every value it may count through
  _tick = world.OnUpdate.Subscribe([this](float dt, float udt) { Tick(dt, udt); });
}

void TextTween::Value(std::int64_t value) {
  // The target too: a counter set at once is not heading anywhere else.
  _value = value;
  _toValue = value;
  _step = 0;
  UpdateLabel();
}

void TextTween::ToValue(std::int64_t value, float dt) {
  _toValue = value;
  if (dt > 0 && value != _value) {
    // Single precision as in the original counters; a zero interval gives a zero step.
    const float ticks = dt / _interval;
    const float raw = static_cast<float>(value - _value) / ticks;
    // Rounded up to a whole step: 0 to 25 in 0.5 s at 0.05 s is 2.5 a tick, so 3, and the ninth
    // tick ends on 25. From 5 to 0 it is -0.5, which rounds to 0, so the value is set at once.
    const double up = std::ceil(static_cast<double>(raw));
    _step = std::isfinite(up) && std::abs(up) < 9.0e18 ? static_cast<std::int64_t>(up) : 0;
    if (_step != 0) return;
  }
  _value = value;
  _step = 0;
  UpdateLabel();
}

void TextTween::Tick(float deltaTime, float unscaledDeltaTime) {
  if (_step == 0) return;
  _timePassed += _unScaledTime ? unscaledDeltaTime : deltaTime;
  if (_timePassed < _interval) return;
  // The excess is dropped, so a long frame still makes only one step.
  _timePassed = 0;
  _value += _step;
  if ((_step > 0 && _value >= _toValue) || (_step < 0 && _value <= _toValue)) {
    _value = _toValue;
    _step = 0;
  }
  UpdateLabel();
}

void TextTween::UpdateLabel() {
  if (!text || _textLife.expired() || !text->label) {
    Logger::Assert(false, "TextTween.UpdateLabel: no text label");
    return;
  }
  text->label->text = _format == Format::COMMA ? GroupThousands(_value) : std::to_string(_value);
}
