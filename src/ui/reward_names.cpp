#include "ui/reward_names.h"

#include "ground/logger.h"
#include "lang/lang_utils.h"
#include "rules/def.h"

namespace {

struct Name {
  std::int32_t type;
  LangID text;
};
constexpr Name kNames[] = {
    {Def::BLOCK_TYPE_BRICK, LangID::reward_brick},         {Def::BLOCK_TYPE_BOMB, LangID::reward_bomb},
    {Def::BLOCK_TYPE_HORIZONTAL, LangID::reward_horizontal}, {Def::BLOCK_TYPE_VERTICAL, LangID::reward_vertical},
    {Def::BLOCK_TYPE_CLEAR, LangID::reward_clear},         {Def::BLOCK_TYPE_BLOCK, LangID::reward_block},
    {Def::BLOCK_TYPE_DOUBLE, LangID::reward_double},
};

}  // namespace

std::string RewardName(std::int32_t rewardType) {
  if (rewardType == Def::BLOCK_TYPE_COIN)
    return Logger::Format(LangUtils::localizedText(LangID::reward_coins), Def::BLOCK_QUESTION_COIN_VALUE);
  for (const Name& n : kNames)
    if (n.type == rewardType) return LangUtils::localizedText(n.text);
  return {};
}

std::string AllRewardNames() {
  std::string all = RewardName(Def::BLOCK_TYPE_COIN);
  for (const Name& n : kNames) all += RewardName(n.type);
  return all;
}
