#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "play/igame_ui.h"

// The result handler of a reward: the pressed button's tag ("claim" or "double") and
// whether no further reward was queued at the moment of the click.
using CallbackStringBool = std::function<void(const std::string& value, bool last)>;

// One queued reward of the reward dialog; fixed once made.
class QuestCmd {
 public:
  QuestCmd(GotDiagType gotType, std::int32_t blockType, CallbackStringBool callback,
           std::vector<std::int32_t> rewardTypes)
      : _gotType(gotType), _blockType(blockType), _callback(std::move(callback)), _rewardTypes(std::move(rewardTypes)) {}

  GotDiagType GotType() const { return _gotType; }
  // The block that earned it: 7 to 10 for a merge, 10002 for a question block.
  std::int32_t BlockType() const { return _blockType; }
  const CallbackStringBool& callback() const { return _callback; }
  // The rewards in display order (the game queues exactly one).
  const std::vector<std::int32_t>& RewardTypes() const { return _rewardTypes; }

 private:
  GotDiagType _gotType;
  std::int32_t _blockType;
  CallbackStringBool _callback;
  std::vector<std::int32_t> _rewardTypes;
};
