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

// Mersenne Twister seeded from the OS, or from a fixed seed. The engine's output is the
// same everywhere, but the standard distributions are not (each C++ library has its
// own): the draws are made here, so one seed plays the same game on the desktop, in a
// browser and on a phone.
class SystemRandom final : public IRandom {
 public:
  SystemRandom() : _gen(std::random_device{}()) {}
  explicit SystemRandom(std::uint32_t seed) : _gen(seed) {}

  int Range(int lo, int hi) override;
  float Range(float lo, float hi) override;

 private:
  std::uint32_t next() { return static_cast<std::uint32_t>(_gen()); }

  std::mt19937 _gen;
};
