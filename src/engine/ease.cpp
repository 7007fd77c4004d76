/*
 * Turns an elapsed fraction into an eased one, keeping no state between calls. Evaluate settles
 * both ends itself and hands whatever lies between to a curve. Most families define only an
 * in-curve, from which out and inOut build the other two by mirroring; bounce starts from its
 * out-curve and mirrors that to get the in-curve.
 */
#include "engine/ease.h"

#include <cmath>
#include <numbers>

namespace eng {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the back curves overshoot: inBack(0.5) is 2.70158 * 0.125 - 1.70158 * 0.25, about
// -0.088, so results can leave 0..1.
constexpr float kBack = 1.70158f;

// Four equally steep parabolas, each branch shifting x to its own low point. They meet at height 1
// (x = 1 / 2.75 gives 7.5625 / 7.5625), and the later ones dip to 0.75, 0.9375 and 0.984375.
float outBounce(float x) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (x < 1 / d) return n * x * x;
  if (x < 2 / d) { x -= 1.5f / d; return n * x * x + 0.75f; }
  if (x < 2.5f / d) { x -= 2.25f / d; return n * x * x + 0.9375f; }
  x -= 2.625f / d;
  return n * x * x + 0.984375f;
}

float inOut(float x, float (*in)(float)) {
  return x < 0.5f ? in(2 * x) / 2 : 1 - in(2 - 2 * x) / 2;
}

float inSine(float x) { return 1 - std::cos(x * kPi / 2); }
float inQuad(float x) { return x * x; }
float inCubic(float x) { return x * x * x; }
float inQuart(float x) { return x * x * x * x; }
float inQuint(float x) { return x * x * x * x * x; }
float inExpo(float x) { return x <= 0 ? 0 : std::pow(2.0f, 10 * x - 10); }
float inCirc(float x) { return 1 - std::sqrt(1 - x * x); }
float inBack(float x) { return (kBack + 1) * x * x * x - kBack * x * x; }
float inElastic(float x) {
  if (x <= 0 || x >= 1) return x <= 0 ? 0 : 1;
  return -std::pow(2.0f, 10 * x - 10) * std::sin((x * 10 - 10.75f) * (2 * kPi / 3));
}
float inBounce(float x) { return 1 - outBounce(1 - x); }

float out(float x, float (*in)(float)) { return 1 - in(1 - x); }

}  // namespace

float Evaluate(Ease ease, float x) {
  // The clamp also keeps inCirc's square root off negative numbers.
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return x;
    case Ease::InSine: return inSine(x);
    case Ease::OutSine: return std::sin(x * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * x) - 1) / 2;
    case Ease::InQuad: return inQuad(x);
    case Ease::OutQuad: return out(x, inQuad);
    case Ease::InOutQuad: return inOut(x, inQuad);
    case Ease::InCubic: return inCubic(x);
    case Ease::OutCubic: return out(x, inCubic);
    case Ease::InOutCubic: return inOut(x, inCubic);
    case Ease::InQuart: return inQuart(x);
    case Ease::OutQuart: return out(x, inQuart);
    case Ease::InOutQuart: return inOut(x, inQuart);
    case Ease::InQuint: return inQuint(x);
    case Ease::OutQuint: return out(x, inQuint);
    case Ease::InOutQuint: return inOut(x, inQuint);
    case Ease::InExpo: return inExpo(x);
    case Ease::OutExpo: return out(x, inExpo);
    case Ease::InOutExpo: return inOut(x, inExpo);
    case Ease::InCirc: return inCirc(x);
    case Ease::OutCirc: return out(x, inCirc);
    case Ease::InOutCirc: return inOut(x, inCirc);
    case Ease::InBack: return inBack(x);
    case Ease::OutBack: return out(x, inBack);
    case Ease::InOutBack: return inOut(x, inBack);
    case Ease::InElastic: return inElastic(x);
    case Ease::OutElastic: return out(x, inElastic);
    case Ease::InOutElastic: return inOut(x, inElastic);
    case Ease::InBounce: return inBounce(x);
    case Ease::OutBounce: return outBounce(x);
    case Ease::InOutBounce: return inOut(x, inBounce);
  }
  return x;
}

}  // namespace eng
