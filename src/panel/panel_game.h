#pragma once
#include <cstdint>

#include "save/prop_type.h"

// What the developer panel asks of the running game. The composition root adapts the
// session controller to it; a screen without a game hands the panel none.
class IPanelGame {
 public:
  virtual ~IPanelGame() = default;
  // The session's nested pause.
  virtual void PauseGame() = 0;
  virtual void ResumeGame() = 0;
  virtual std::int32_t PauseCnt() const = 0;
  // Coins won, counted on the HUD and saved.
  virtual void AddCoin(std::int32_t coin) = 0;
  // Props added to the stock, shown and saved.
  virtual void AddProps(PropType type, std::int32_t cnt) = 0;
  // No block is in flight or on its way: the wall group may move without carrying the
  // aim target away from a flying block.
  virtual bool CanMoveWall() const = 0;
};
