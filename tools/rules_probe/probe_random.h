#pragma once
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <vector>

#include "ground/random.h"

// Thrown when a scripted draw is missing or does not fit its range.
struct DrawError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The probe's random source: the scenario's draws in order when given, otherwise an
// OS-seeded generator. Counts every draw either way.
class ProbeRandom final : public IRandom {
 public:
  explicit ProbeRandom(std::optional<std::vector<int>> draws) : _draws(std::move(draws)) {}

  int Range(int lo, int hi) override;
  float Range(float lo, float hi) override { return _system.Range(lo, hi); }
  std::size_t Used() const { return _used; }

 private:
  std::optional<std::vector<int>> _draws;
  SystemRandom _system;
  std::size_t _used = 0;
};
