#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/event.h"

// What the wall's view needs from the game session while it plays a hit: the place of
// the HUD's coin counter, the reward dialog's turn, and the tutorial. What a hit earns
// is worked out from its record and credited by the session at the landing; the wall
// only shows it arriving. The session controller implements it; the wall borrows it for
// its whole life.
class IWallHost {
 public:
  virtual ~IWallHost() = default;

  // A coin's trail has reached the HUD's counter: it counts to the credited total.
  virtual void OnAddCoinEffect() = 0;
  // The replay shows a number earned, a merge's new value or a cleared number, worth
  // `score` as the hit's record counts it: the HUD's score counts it in (the record
  // already holds it). The calls of one hit add up to the record's score.
  virtual void OnAddScore(std::int64_t /*score*/) {}
  // A merge shows its new value, worth `score`, at world point `at`; `pass` counts the
  // shot's merges, the fired block's own first (a pass with several merges counts once).
  virtual void OnMergeShown(std::int64_t /*score*/, glm::vec3 /*at*/, int /*pass*/) {}
  // The replay reached a place where the rewards earned so far are shown (the rewards'
  // `point` in xm_earned.h counts these calls, from 0 at each hit or revive). Calls
  // back when the dialog has closed, at once when there is nothing to show; the wall
  // waits for it.
  virtual void ShowGotDiag(eng::Callback callback) = 0;
  // Whether the next of those places opens the reward dialog (the wall lets the coins
  // in flight land first, so the dialog never covers them on their way).
  virtual bool OpensGotDiag() const { return false; }

  // World position of the HUD's coin counter, where coin trails fly.
  virtual glm::vec3 CoinPosition() const = 0;
  // The tutorial runs, and the fixed wall it plays on (54 cells).
  virtual bool HasGuide() const = 0;
  virtual const std::vector<int>& GuideLevel() const = 0;
  // The type a refill of column col takes while the tutorial runs; -1: drawn as usual.
  virtual int GuideFillType(int /*col*/) const { return -1; }
};
