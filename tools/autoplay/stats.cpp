/*
 * Keeps samples from each game in vectors and sums up each vector as count, mean, extremes and
 * percentiles when the JSON is asked for.
 */
#include "stats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Taken by value, since sorting must not reorder the stored samples.
nlohmann::ordered_json spread(std::vector<double> v) {
  nlohmann::ordered_json out;
  out["n"] = v.size();
  // With no samples only n is written; front, back and size() - 1 below need at least one.
  if (v.empty()) return out;
  std::sort(v.begin(), v.end());
  // Picks the nearest sample without interpolating: of 5 values, p90 is index lround(3.6) = 4, the
  // largest.
  auto at = [&](double q) { return v[static_cast<std::size_t>(std::lround(q * static_cast<double>(v.size() - 1)))]; };
  out["mean"] = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
  out["min"] = v.front();
  out["p10"] = at(0.1);
  out["median"] = at(0.5);
  out["p90"] = at(0.9);
  out["max"] = v.back();
  return out;
}

}  // namespace

void GameStats::AddGame(long long shots, long long score, int type, int used, long long coins) {
  shotsPerGame.push_back(static_cast<double>(shots));
  finalScore.push_back(static_cast<double>(score));
  maxType.push_back(type);
  revives.push_back(used);
  // A game without shots has no ratio, so this list can be shorter than the others.
  if (shots > 0) coinsPerShot.push_back(static_cast<double>(coins) / static_cast<double>(shots));
}

nlohmann::ordered_json GameStats::Json() const {
  nlohmann::ordered_json s;
  s["shotsPerGame"] = spread(shotsPerGame);
  s["finalScore"] = spread(finalScore);
  s["maxType"] = spread(maxType);
  s["revives"] = spread(revives);
  s["coinsPerShot"] = spread(coinsPerShot);
  s["hitKinds"] = hitKinds;
  s["rewards"] = rewards;
  s["quietPeak"] = {{"tweens", peakTweens}, {"pending", peakPending}, {"trails", peakTrails}};
  return s;
}
