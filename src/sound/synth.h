#pragma once
// Small, deterministic building blocks for the game's sound effects.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace snd {

constexpr int kRate = 44100;
using Buffer = std::vector<float>;

int samplesFor(double seconds);
Buffer silence(double seconds);

// White noise from a fixed-seed xorshift, so every build writes the same bytes.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
  float next();  // uniform in [-1, 1)

 private:
  std::uint32_t state_;
};

// Chamberlin state-variable filter; the cutoff may change every sample (sweeps).
class Svf {
 public:
  void process(float in, double cutoffHz, double q);
  float low() const { return low_; }
  float band() const { return band_; }
  float high() const { return high_; }

 private:
  float low_ = 0, band_ = 0, high_ = 0;
};

// The per-sample state most recipes share: filtered noise and a swept oscillator.
struct Voice {
  explicit Voice(std::uint32_t seed) : noise(seed) {}
  // Advances the oscillator at `freqHz` by one sample and returns its phase (radians).
  double sweep(double freqHz);
  // Feeds one noise sample through the filter; read the result from `filter`.
  void filterNoise(double cutoffHz, double q) { filter.process(noise.next(), cutoffHz, q); }

  Noise noise;
  Svf filter;
  double phase = 0;
};

// A clip of `seconds`, one call of `sample(t)` per sample time t, in order.
Buffer render(double seconds, const std::function<double(double t)>& sample);

// Soft raised-cosine attack, then exponential decay with time constant `tau`.
float attackDecay(double t, double attack, double tau);
// Exponential glide from `from` to `to` over `seconds` (held at `to` afterwards).
double glide(double t, double seconds, double from, double to);

// One partial of a struck tone: frequency ratio, level and decay time constant.
struct Partial {
  double ratio;
  double gain;
  double tau;
};
// A struck, bell-like tone: each partial decays at its own rate.
Buffer bell(double freqHz, double seconds, std::span<const Partial> partials, double attack);

void mixInto(Buffer& dst, const Buffer& src, double atSeconds, float gain);
void fadeOut(Buffer& buf, double seconds);
void normalize(Buffer& buf, float peak);
// Gentle saturation that keeps 0 at 0 and squeezes loud peaks.
void saturate(Buffer& buf, float drive);

}  // namespace snd
