#pragma once
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "ground/random.h"

// A random source that replays a fixed list of draws, so a test states every draw the
// rules make. Running out, or a value outside [lo, hi), throws: the test then fails loudly.
class ScriptedRandom final : public IRandom {
 public:
  explicit ScriptedRandom(std::vector<int> draws = {}) : _draws(std::move(draws)) {}

  int Range(int lo, int hi) override {
    calls.push_back({lo, hi});
    if (_next >= _draws.size()) throw std::out_of_range("ScriptedRandom ran out of draws");
    const int v = _draws[_next++];
    if (v < lo || (hi > lo && v >= hi)) throw std::out_of_range("ScriptedRandom value out of range");
    return v;
  }
  float Range(float lo, float) override { return lo; }

  void Push(std::vector<int> more) { _draws.insert(_draws.end(), more.begin(), more.end()); }
  std::size_t Used() const { return _next; }

  std::vector<std::pair<int, int>> calls;

 private:
  std::vector<int> _draws;
  std::size_t _next = 0;
};
