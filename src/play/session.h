#pragma once
#include <cstdint>

#include "save/prop_type.h"

// The running game's two state variables.
enum class GameState : std::int32_t {
  PREPARE = 0,  // from creation until the HUD's entrance has finished
  NOR = 1,      // a game is being played
  END = 2,      // the wall reached the line; the end dialog is up
};

enum class FireState : std::int32_t {
  PREPARE = 0,  // no block may be fired: before the first ready, and during a revive
  READY = 1,    // the current block may be aimed and fired
  FIRE = 2,     // a block is on its way; waiting for the next one and for the hit's replay
};

// What the HUD and its dialogs ask of the running game. The game session controller
// implements it; the HUD borrows it (GameUI::Bind) for the life of the screen.
class ISession {
 public:
  virtual ~ISession() = default;

  virtual GameState gameState() const = 0;
  virtual FireState fireState() const = 0;
  // gameState NOR and fireState READY: the player may fire or use a prop.
  virtual bool CanUsePropState() const = 0;

  virtual std::int64_t Score() const = 0;
  virtual std::int64_t ScoreBest() const = 0;
  // The player's coins as the player record holds them.
  virtual std::int32_t Coin() const = 0;

  // Props: the stock, the price (200), whether the coins cover one, use one (only in
  // CanUsePropState, with a positive stock), get one for coins (isDouble false: a
  // checked spend of the price, refused when short) or two for a video (isDouble true).
  virtual std::int32_t propCnt(PropType type) const = 0;
  virtual std::int32_t PropCost(PropType type) const = 0;
  virtual bool hasEnoughCoin(PropType type) const = 0;
  virtual void useProp(PropType type) = 0;
  virtual void buyProp(PropType type, bool isDouble) = 0;

  // Coins won (a positive amount); the HUD's counter follows when updateUI, the record
  // is saved when flush.
  virtual void OnAddCoin(std::int32_t coin, bool updateUI, bool flush) = 0;
  // Takes `coin` (positive) only when the player holds at least that much, and says so;
  // a refused spend changes nothing. Every spend goes through here.
  virtual bool TrySpendCoin(std::int32_t coin, bool updateUI, bool flush) = 0;

  // The nested pause: each PauseGame stops game time until as many ResumeGame calls
  // have followed; ResetPause drops every pause at once.
  virtual void PauseGame() = 0;
  virtual void ResumeGame() = 0;
  virtual void ResetPause() = 0;
  virtual std::int32_t PauseCnt() const = 0;

  // The HUD's entrance has ended: play starts.
  virtual void OnUIEnterDone() = 0;
  // A restart: the running game is emptied in the record and saved, so the screen that
  // loads next starts a new one.
  virtual void ClearGame() = 0;
};
