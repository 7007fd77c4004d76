#include "ui/reward_names.h"

#include "ground/logger.h"
#include "lang/lang_utils.h"
#include "rules/block_catalogue.h"

std::string RewardName(std::int32_t rewardType) {
  const BlockKind* kind = FindBlockKind(rewardType);
  if (!kind || kind->nameText == 0) return {};
  const std::string text = LangUtils::localizedText(static_cast<LangID>(kind->nameText));
  // A question block's coins say how many.
  return kind->grant == Grant::Coins ? Logger::Format(text, Def::BLOCK_QUESTION_COIN_VALUE) : text;
}

std::string AllRewardNames() {
  std::string all;
  for (const BlockKind& kind : BlockKinds()) all += RewardName(kind.code);
  return all;
}
