#include "sound/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace snd {
namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
}

int samplesFor(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

Buffer silence(double seconds) { return Buffer(static_cast<std::size_t>(samplesFor(seconds)), 0.0f); }

float Noise::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ / 2147483648.0 - 1.0);
}

void Svf::process(float in, double cutoffHz, double q) {
  // The plain Chamberlin form is stable only well below a sixth of the sample rate.
  const double fc = std::min(cutoffHz, kRate / 6.5);
  const auto f = static_cast<float>(2.0 * std::sin(std::numbers::pi * fc / kRate));
  const auto damp = static_cast<float>(1.0 / q);
  low_ += f * band_;
  high_ = in - low_ - damp * band_;
  band_ += f * high_;
}

double Voice::sweep(double freqHz) {
  phase += kTwoPi * freqHz / kRate;
  return phase;
}

Buffer render(double seconds, const std::function<double(double t)>& sample) {
  Buffer out = silence(seconds);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(sample(static_cast<double>(i) / kRate));
  return out;
}

float attackDecay(double t, double attack, double tau) {
  if (t < 0) return 0.0f;
  if (t < attack) return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * t / attack));
  return static_cast<float>(std::exp(-(t - attack) / tau));
}

double glide(double t, double seconds, double from, double to) {
  const double k = std::clamp(t / seconds, 0.0, 1.0);
  return from * std::pow(to / from, k);
}

Buffer bell(double freqHz, double seconds, std::span<const Partial> partials, double attack) {
  Buffer out = silence(seconds);
  for (const Partial& p : partials) {
    const double w = kTwoPi * freqHz * p.ratio / kRate;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      out[i] += static_cast<float>(p.gain * attackDecay(t, attack, p.tau) * std::sin(w * static_cast<double>(i)));
    }
  }
  return out;
}

void mixInto(Buffer& dst, const Buffer& src, double atSeconds, float gain) {
  const auto start = static_cast<std::size_t>(samplesFor(atSeconds));
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[start + i] += gain * src[i];
}

void fadeOut(Buffer& buf, double seconds) {
  const std::size_t n = std::min(buf.size(), static_cast<std::size_t>(samplesFor(seconds)));
  if (n == 0) return;
  const std::size_t first = buf.size() - n;
  for (std::size_t i = 0; i < n; ++i) {
    buf[first + i] *= static_cast<float>(n - 1 - i) / static_cast<float>(n);
  }
}

void normalize(Buffer& buf, float peak) {
  float top = 0.0f;
  for (const float s : buf) top = std::max(top, std::abs(s));
  if (top <= 0.0f) return;
  const float k = peak / top;
  for (float& s : buf) s *= k;
}

void saturate(Buffer& buf, float drive) {
  const float norm = std::tanh(drive);
  for (float& s : buf) s = std::tanh(drive * s) / norm;
}

}  // namespace snd
