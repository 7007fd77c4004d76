#include "ui/reward_names.h"

#include "rules/def.h"
#include "lang/lang_utils.h"

namespace {

struct Name {
  std::int32_t type;
  const char* cn;
  const char* en;
};
constexpr Name kNames[] = {
    {Def::BLOCK_TYPE_BRICK, "砖块", "Brick"},
    {Def::BLOCK_TYPE_BOMB, "炸弹", "Bomb"},
    {Def::BLOCK_TYPE_HORIZONTAL, "横消", "Row clear"},
    {Def::BLOCK_TYPE_VERTICAL, "竖消", "Column clear"},
    {Def::BLOCK_TYPE_CLEAR, "全消", "Clear all"},
    {Def::BLOCK_TYPE_BLOCK, "实砖", "Stone"},
    {Def::BLOCK_TYPE_DOUBLE, "双倍", "Double"},
};

}  // namespace

std::string RewardName(std::int32_t rewardType) {
  const bool chinese = LangUtils::isChinese();
  if (rewardType == Def::BLOCK_TYPE_COIN) {
    const std::string amount = std::to_string(Def::BLOCK_QUESTION_COIN_VALUE);
    return chinese ? "金币" + amount : "Coins " + amount;
  }
  for (const Name& n : kNames)
    if (n.type == rewardType) return chinese ? n.cn : n.en;
  return {};
}

std::string AllRewardNames() {
  std::string all = RewardName(Def::BLOCK_TYPE_COIN);
  for (const Name& n : kNames) all += RewardName(n.type);
  return all;
}
