#pragma once
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Distributions over the games of a run, for tuning the balance.
struct GameStats {
  std::vector<double> shotsPerGame, finalScore, maxType, revives, coinsPerShot;
  std::map<std::string, long long> hitKinds;  // by the kind of each hit
  std::map<std::string, long long> rewards;   // by what each claimed reward held
  // The most animations, delayed calls and trails seen at a quiet point: flat over a
  // long run when nothing leaks.
  std::size_t peakTweens = 0, peakPending = 0, peakTrails = 0;

  void AddGame(long long shots, long long score, int maxType, int revives, long long coins);
  nlohmann::ordered_json Json() const;
};
