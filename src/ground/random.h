#pragma once
#include <cstdint>
#include <memory>
#include <random>

// The one source of uniform randomness. The rules draw from it in a fixed order, so a
// test (or --seed, or a bug report replayed by the rules probe) can fix every draw.
class IRandom {
 public:
  virtual ~IRandom() = default;
  // A uniform int in [lo, hi): hi is exclusive. hi <= lo yields lo.
  virtual int Range(int lo, int hi) = 0;
  // A uniform float in [lo, hi]. hi <= lo yields lo.
  virtual float Range(float lo, float hi) = 0;
};

// Mersenne Twister seeded from the OS, or from a fixed seed.
class SystemRandom final : public IRandom {
 public:
  SystemRandom() : _gen(std::random_device{}()) {}
  explicit SystemRandom(std::uint32_t seed) : _gen(seed) {}

  int Range(int lo, int hi) override {
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi - 1)(_gen);
  }
  float Range(float lo, float hi) override {
    if (!(hi > lo)) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(_gen);
  }

 private:
  std::mt19937 _gen;
};
