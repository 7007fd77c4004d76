#pragma once
#include <cstdint>
#include <string>

// The name of a reward block as the reward dialog shows it, in the device language (the
// text table's reward_* rows); empty for a type that is no reward.
std::string RewardName(std::int32_t rewardType);
// Every reward's name, one after another: what the dialogs that name rewards may show.
std::string AllRewardNames();
