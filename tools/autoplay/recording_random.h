#pragma once
#include <cstdint>
#include <vector>

#include "ground/random.h"

// The world's seeded source, keeping the whole-number draws made since the last Mark so
// a faulty hit can be replayed by the rules alone.
class RecordingRandom final : public IRandom {
 public:
  explicit RecordingRandom(std::uint32_t seed) : _inner(seed) {}
  int Range(int lo, int hi) override {
    const int v = _inner.Range(lo, hi);
    _draws.push_back(v);
    return v;
  }
  float Range(float lo, float hi) override { return _inner.Range(lo, hi); }
  void Mark() { _draws.clear(); }
  const std::vector<int>& Draws() const { return _draws; }

 private:
  SystemRandom _inner;
  std::vector<int> _draws;
};
