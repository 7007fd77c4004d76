#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/event.h"

// The kind of a reward dialog: a reward for a block formed by merging, or the
// content of a question block.
enum class GotType : std::int32_t { MERGE = 0, QUESTION = 1 };

// What the wall needs from the game session while it plays a hit: the economy (coins,
// score, the reward dialogs), the place of the HUD's coin counter, and the tutorial.
// The session controller implements it; the wall borrows it for its whole life.
class IWallHost {
 public:
  virtual ~IWallHost() = default;

  // Coins credited to the player (one per coin block); the HUD is refreshed only when
  // updateUI, the store saved only when flush.
  virtual void OnAddCoin(int coin, bool updateUI, bool flush) = 0;
  // A coin's trail has reached the HUD's counter: refresh it.
  virtual void OnAddCoinEffect() = 0;
  // Score shown on the HUD grows by this amount (a block's value).
  virtual void OnAddScore(std::int64_t score) = 0;
  // Queues a reward dialog: the source block's type, the reward's block type, a claim
  // callback (may be empty), and whether claiming grants it (false: a notice).
  virtual void AddGotDiag(GotType gotType, int blockType, int type, eng::Callback callback, bool got) = 0;
  // Plays the queued dialogs and calls back when the queue is empty (at once when
  // nothing is queued). The wall waits for it.
  virtual void ShowGotDiag(eng::Callback callback) = 0;
  // Called before a phase queues rewards; does nothing in the game.
  virtual void _ConfirmGotDiagEmpty() = 0;

  // World position of the HUD's coin counter, where coin trails fly.
  virtual glm::vec3 CoinPosition() const = 0;
  // The tutorial runs, and the fixed wall it plays on (54 cells).
  virtual bool HasGuide() const = 0;
  virtual const std::vector<int>& GuideLevel() const = 0;
  // The type a refill of column col takes while the tutorial runs; -1: drawn as usual.
  virtual int GuideFillType(int /*col*/) const { return -1; }
};
