// The catalogue of blocks against its readers: each row carries what its uses need, and
// the saved-game check and the reward dialog take exactly the catalogue's kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "lang/lang_id.h"
#include "play/saved_game.h"
#include "rules/block_catalogue.h"
#include "rules/def.h"
#include "rules/xm_utils.h"
#include "ui/reward_names.h"
#include "wall/block.h"

namespace {

bool namedInEveryLanguage(std::int32_t id) {
  const auto& table = langTable();
  const auto row = std::find_if(table.begin(), table.end(),
                                [id](const LangDef& d) { return static_cast<std::int32_t>(d.langID) == id; });
  if (row == table.end()) return false;
  return std::none_of(row->texts.begin(), row->texts.end(), [](std::string_view t) { return t.empty(); });
}

// Every code the rules hand out as a reward or a notice: the question block's draws and
// what merges (or a double) earn.
std::set<int> rewardCodes() {
  std::set<int> codes{Def::BLOCK_TYPE_BRICK, Def::BLOCK_TYPE_HORIZONTAL, Def::BLOCK_TYPE_VERTICAL,
                      Def::BLOCK_TYPE_BOMB, Def::BLOCK_TYPE_BLOCK};
  for (const auto& entry : Def::blockQuestionPercent().threshList) codes.insert(entry.type);
  return codes;
}

TEST(BlockCatalogue, EveryKindCarriesWhatItsUsesNeed) {
  int previous = Def::blockColorsNorCnt;
  for (const BlockKind& k : BlockKinds()) {
    SCOPED_TRACE(k.code);
    EXPECT_GT(k.code, previous) << "codes unique, in order, above the numbers";
    previous = k.code;
    EXPECT_STRNE(k.label, "");
    EXPECT_STRNE(k.desc, "");
    EXPECT_EQ(k.color.a, 1.0f);
    EXPECT_NE(k.stands, 0) << "a kind no saved game may hold";
    // The faces show the catalogue's picture, or its label where it has none.
    EXPECT_EQ(Block::KindOf(k.code), k.picture);
    ASSERT_NE(Def::FindBlockColor(k.code), nullptr);
    EXPECT_EQ(Def::FindBlockColor(k.code)->name, k.label);
    EXPECT_EQ(XMUtils::TypeDesc(k.code), k.desc);
    // A block that can be fired does something of its own when it lands.
    EXPECT_EQ(k.hit != nullptr, (k.stands & kInFire) != 0);
    // A reward names itself and shows a picture in the reward dialog.
    const bool reward = k.grant != Grant::None;
    EXPECT_EQ(reward, k.nameText != 0);
    EXPECT_EQ(reward, *k.rewardPicture != '\0');
    if (reward) EXPECT_TRUE(namedInEveryLanguage(k.nameText)) << k.nameText;
  }
  for (const int code : rewardCodes()) {
    const BlockKind* k = FindBlockKind(code);
    ASSERT_NE(k, nullptr) << code;
    EXPECT_NE(k->grant, Grant::None) << code << " is handed out but grants nothing";
  }
}

TEST(BlockCatalogue, TheSavedGameCheckAndTheRewardNamesTakeExactlyTheCataloguesKinds) {
  for (int code = -2; code <= 10300; ++code) {
    const BlockKind* k = FindBlockKind(code);
    const bool number = code >= 0 && code <= Def::BLOCK_TYPE_NOR_MAX;
    const bool wallNumber = code >= -1 && code < Def::blockColorsNorCnt;
    EXPECT_EQ(IsFireType(code), number || (k && (k->stands & kInFire))) << code;
    EXPECT_EQ(IsWallType(code), wallNumber || (k && (k->stands & kOnWall))) << code;
    EXPECT_EQ(!RewardName(code).empty(), k && k->nameText != 0) << code;
  }
  // The coins say how many.
  EXPECT_NE(RewardName(Def::BLOCK_TYPE_COIN).find(std::to_string(Def::BLOCK_QUESTION_COIN_VALUE)), std::string::npos);
}

}  // namespace
