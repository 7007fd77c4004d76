#pragma once
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "ground/logger.h"
#include "ground/random.h"

// One entry of a weighted picker: a result and its odds (or, inside the picker, the
// cumulative threshold).
template <class T>
struct PercentData {
  int odds = 0;
  T type{};
};

// Weighted random choice: each result is drawn with probability odds / sum.
template <class T>
class RandPercent {
 public:
  explicit RandPercent(const std::vector<PercentData<T>>& entries) {
    for (const auto& e : entries) add(e.odds, e.type);
  }

  RandPercent(const std::vector<int>& oddsList, const std::vector<T>& typeList) {
    Logger::AssertFormat(oddsList.size() == typeList.size(),
                         "<RandPercent> oddsList len: {0} must equal to typeList len: {1}",
                         oddsList.size(), typeList.size());
    // Walk only the pairs both lists hold, so a short type list never reads past its end.
    const std::size_t n = std::min(oddsList.size(), typeList.size());
    for (std::size_t i = 0; i < n; ++i) add(oddsList[i], typeList[i]);
  }

  // One uniform draw in [0, sum), then the first entry whose threshold lies above it.
  T Rand(IRandom& random) const {
    const int r = random.Range(0, sum);
    for (const auto& p : threshList)
      if (p.odds > r) return p.type;
    Logger::Assert(false, "RandPercent.Rand error, no rnd rst, make sure oddsList correct");
    return T{};
  }

  std::vector<PercentData<T>> threshList;
  int sum = 0;

 private:
  void add(int odds, const T& type) {
    sum += odds;
    threshList.push_back({sum, type});
  }
};
