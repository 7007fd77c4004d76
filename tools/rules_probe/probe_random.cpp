#include "probe_random.h"

#include <string>

int ProbeRandom::Range(int lo, int hi) {
  // An empty range has one answer and takes no draw, as with the real source.
  if (hi <= lo) return lo;
  if (!_draws) {
    ++_used;
    return _system.Range(lo, hi);
  }
  const std::string call = "Range(" + std::to_string(lo) + ", " + std::to_string(hi) + ")";
  if (_used >= _draws->size())
    throw DrawError("draw " + std::to_string(_used) + " " + call + ": no draws left");
  const int v = (*_draws)[_used];
  if (v < lo || v >= hi)
    throw DrawError("draw " + std::to_string(_used) + " " + call + ": value " + std::to_string(v) + " is outside the range");
  ++_used;
  return v;
}
