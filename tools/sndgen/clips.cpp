#include "clips.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace snd {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double timeAt(std::size_t i) { return static_cast<double>(i) / kRate; }

// Finishes a clip: no click at the tail, and a fixed peak level per clip.
Buffer finish(Buffer buf, float peak) {
  fadeOut(buf, 0.01);
  normalize(buf, peak);
  return buf;
}

// A bright, very short tick: two sine partials and a breath of noise.
Buffer clickBtn() {
  Buffer out = silence(0.06);
  Noise noise(0x1234u);
  Svf filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeAt(i);
    filter.process(noise.next(), 4200.0, 2.0);
    const double tone = std::sin(kTwoPi * 1500.0 * t) + 0.35 * std::sin(kTwoPi * 3010.0 * t);
    out[i] = static_cast<float>(attackDecay(t, 0.001, 0.009) * tone + 0.4 * attackDecay(t, 0.0005, 0.003) * filter.band());
  }
  return finish(out, 0.55f);
}

// Launch whoosh: band-passed noise swept upwards over a rising tone.
Buffer fire() {
  constexpr double kLen = 0.38;
  Buffer out = silence(kLen);
  Noise noise(0xf17eu);
  Svf filter;
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeAt(i);
    filter.process(noise.next(), glide(t, kLen, 350.0, 3200.0), 1.6);
    phase += kTwoPi * glide(t, 0.25, 180.0, 560.0) / kRate;
    const double env = attackDecay(t, 0.07, 0.09);
    out[i] = static_cast<float>(env * (filter.band() * 1.4 + 0.35 * std::sin(phase)));
  }
  return finish(out, 0.7f);
}

// A wooden knock: a quickly falling pitch with a short noisy strike.
Buffer kick() {
  Buffer out = silence(0.2);
  Noise noise(0x6b1cu);
  Svf filter;
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeAt(i);
    const double freq = 95.0 + 170.0 * std::exp(-t / 0.018);
    phase += kTwoPi * freq / kRate;
    filter.process(noise.next(), 1800.0, 1.2);
    const double body = attackDecay(t, 0.001, 0.045) * (std::sin(phase) + 0.3 * std::sin(2.3 * phase));
    out[i] = static_cast<float>(body + 0.6 * attackDecay(t, 0.0005, 0.005) * filter.low());
  }
  return finish(out, 0.85f);
}

// Merge n of a shot climbs a major pentatonic scale from C5, so chains sound like a tune.
Buffer merge(int n) {
  static constexpr std::array<int, 7> kSemitones{0, 2, 4, 7, 9, 12, 14};
  static constexpr std::array<Partial, 4> kPartials{{
      {1.0, 1.0, 0.32},
      {2.0, 0.4, 0.18},
      {3.01, 0.18, 0.1},
      {4.23, 0.1, 0.06},
  }};
  const double freq = 523.25 * std::pow(2.0, kSemitones[static_cast<std::size_t>(n - 1)] / 12.0);
  return finish(bell(freq, 0.6, kPartials, 0.006), 0.7f);
}

// Explosion: a deep falling thump under noise that darkens as it dies away.
Buffer bomb() {
  constexpr double kLen = 1.1;
  Buffer out = silence(kLen);
  Noise noise(0xb0b0u);
  Svf filter;
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeAt(i);
    phase += kTwoPi * (38.0 + 85.0 * std::exp(-t / 0.06)) / kRate;
    filter.process(noise.next(), glide(t, 0.6, 3500.0, 180.0), 0.9);
    const double thump = attackDecay(t, 0.002, 0.22) * std::sin(phase);
    const double rumble = attackDecay(t, 0.004, 0.28) * filter.low();
    out[i] = static_cast<float>(thump + 0.9 * rumble);
  }
  saturate(out, 1.5f);
  return finish(out, 0.8f);
}

// Line clear: a rising glide with a fifth above it and a noise swish riding along.
Buffer horizontal() {
  constexpr double kLen = 0.5;
  Buffer out = silence(kLen);
  Noise noise(0x4011u);
  Svf filter;
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeAt(i);
    const double freq = glide(t, kLen, 380.0, 1900.0);
    phase += kTwoPi * freq / kRate;
    filter.process(noise.next(), freq * 1.5, 3.0);
    const double env = std::sqrt(std::sin(std::numbers::pi * t / kLen));
    out[i] = static_cast<float>(env * (std::sin(phase) + 0.3 * std::sin(1.5 * phase) + 0.8 * filter.band()));
  }
  return finish(out, 0.65f);
}

// Clear-all chime: a quick C major arpeggio of bells ringing together.
Buffer clear() {
  static constexpr std::array<double, 4> kNotes{1046.5, 1318.5, 1568.0, 2093.0};
  static constexpr std::array<Partial, 3> kPartials{{
      {1.0, 1.0, 0.45},
      {2.0, 0.3, 0.22},
      {2.76, 0.12, 0.12},
  }};
  Buffer out = silence(1.4);
  for (std::size_t k = 0; k < kNotes.size(); ++k) {
    mixInto(out, bell(kNotes[k], 1.4 - 0.07 * static_cast<double>(k), kPartials, 0.004), 0.07 * static_cast<double>(k), 1.0f);
  }
  out.resize(static_cast<std::size_t>(samplesFor(1.4)));
  return finish(out, 0.75f);
}

const std::map<std::string, std::function<Buffer()>>& recipes() {
  static const std::map<std::string, std::function<Buffer()>> table = [] {
    std::map<std::string, std::function<Buffer()>> t{
        {"click_btn", clickBtn}, {"fire", fire},   {"kick", kick},
        {"bomb", bomb},          {"horizontal", horizontal}, {"clear", clear},
    };
    for (int n = 1; n <= 7; ++n) t["merge_" + std::to_string(n)] = [n] { return merge(n); };
    return t;
  }();
  return table;
}

}  // namespace

const std::vector<std::string>& clipNames() {
  static const std::vector<std::string> names{"click_btn", "fire",    "kick",    "merge_1", "merge_2",
                                              "merge_3",   "merge_4", "merge_5", "merge_6", "merge_7",
                                              "bomb",      "horizontal", "clear"};
  return names;
}

Buffer makeClip(const std::string& name) {
  const auto it = recipes().find(name);
  return it == recipes().end() ? Buffer{} : it->second();
}

}  // namespace snd
