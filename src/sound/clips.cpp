#include "sound/clips.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include "sound/wav.h"

namespace snd {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Finishes a clip: no click at the tail, and a fixed peak level per clip.
Buffer finish(Buffer buf, float peak) {
  fadeOut(buf, 0.01);
  normalize(buf, peak);
  return buf;
}

// A bright, very short tick: two sine partials and a breath of noise.
Buffer clickBtn() {
  Voice v(0x1234u);
  return finish(render(0.06,
                       [&](double t) {
                         v.filterNoise(4200.0, 2.0);
                         const double tone = std::sin(kTwoPi * 1500.0 * t) + 0.35 * std::sin(kTwoPi * 3010.0 * t);
                         return attackDecay(t, 0.001, 0.009) * tone + 0.4 * attackDecay(t, 0.0005, 0.003) * v.filter.band();
                       }),
                0.55f);
}

// Launch whoosh: band-passed noise swept upwards over a rising tone.
Buffer fire() {
  constexpr double kLen = 0.38;
  Voice v(0xf17eu);
  return finish(render(kLen,
                       [&](double t) {
                         v.filterNoise(glide(t, kLen, 350.0, 3200.0), 1.6);
                         const double phase = v.sweep(glide(t, 0.25, 180.0, 560.0));
                         return attackDecay(t, 0.07, 0.09) * (v.filter.band() * 1.4 + 0.35 * std::sin(phase));
                       }),
                0.7f);
}

// A wooden knock: a quickly falling pitch with a short noisy strike.
Buffer kick() {
  Voice v(0x6b1cu);
  return finish(render(0.2,
                       [&](double t) {
                         const double phase = v.sweep(95.0 + 170.0 * std::exp(-t / 0.018));
                         v.filterNoise(1800.0, 1.2);
                         const double body = attackDecay(t, 0.001, 0.045) * (std::sin(phase) + 0.3 * std::sin(2.3 * phase));
                         return body + 0.6 * attackDecay(t, 0.0005, 0.005) * v.filter.low();
                       }),
                0.85f);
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
  Voice v(0xb0b0u);
  Buffer out = render(1.1, [&](double t) {
    const double phase = v.sweep(38.0 + 85.0 * std::exp(-t / 0.06));
    v.filterNoise(glide(t, 0.6, 3500.0, 180.0), 0.9);
    return attackDecay(t, 0.002, 0.22) * std::sin(phase) + 0.9 * attackDecay(t, 0.004, 0.28) * v.filter.low();
  });
  saturate(out, 1.5f);
  return finish(out, 0.8f);
}

// Line clear: a rising glide with a fifth above it and a noise swish riding along.
Buffer horizontal() {
  constexpr double kLen = 0.5;
  Voice v(0x4011u);
  return finish(render(kLen,
                       [&](double t) {
                         const double freq = glide(t, kLen, 380.0, 1900.0);
                         const double phase = v.sweep(freq);
                         v.filterNoise(freq * 1.5, 3.0);
                         const double env = std::sqrt(std::sin(std::numbers::pi * t / kLen));
                         return env * (std::sin(phase) + 0.3 * std::sin(1.5 * phase) + 0.8 * v.filter.band());
                       }),
                0.65f);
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

std::vector<std::uint8_t> clipWav(const std::string& name) {
  const Buffer samples = makeClip(name);
  if (samples.empty()) return {};
  return encodeWav(samples, kRate);
}

}  // namespace snd
