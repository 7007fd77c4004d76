#include "ui/prop_diag.h"

#include <utility>

#include "engine/widget.h"
#include "ground/logger.h"
#include "rules/def.h"
#include "ui/dialog_kit.h"
#include "ui/lang_text.h"
#include "ui/reward_names.h"

namespace {
// Two of these fit side by side: centred at x -195 and 195, they span -375 to -15 and 15 to 375,
// which leaves a gap of 30 and lines up with the 750 wide button below.
constexpr glm::vec2 kHalf{360, 150};

// The block a prop turns the next shot into, whose name the dialog shows.
std::int32_t PropBlockType(PropType type) {
  switch (type) {
    case PropType::BOMB: return Def::BLOCK_TYPE_BOMB;
    case PropType::HORIZONTAL: return Def::BLOCK_TYPE_HORIZONTAL;
    case PropType::VERTICAL: return Def::BLOCK_TYPE_VERTICAL;
  }
  return 0;
}
}  // namespace

PropDiag::PropDiag(eng::World& world, AdsHelper& ads, eng::Widget& parent, float designWidth)
    : TagDiag(world, ads, parent, kName, designWidth) {
  build();
  spritesDict = {{PropType::BOMB, spriteBomb}, {PropType::HORIZONTAL, spriteHori}, {PropType::VERTICAL, spriteVert}};
  for (const auto& [type, sprite] : spritesDict) {
    image->image->alsoShows.push_back(sprite);
    textName->label->alsoShows += RewardName(PropBlockType(type));
  }
}

void PropDiag::build() {
  eng::Widget& root = Root();
  eng::Widget& panel = dialog::Panel(root, {860, 900});
  panel.Place({0.5f, 0.5f}, {0, 40}, {860, 900});
  image = &dialog::Picture(panel, "image", spriteBomb, {0, 230}, {280, 280});
  textName = &dialog::Text(panel, "name", {0, 30}, {780, 90}, 62, dialog::kGold);

  // A video for two, or one for coins, side by side; back across the bottom.
  buttonAds = &addButton(root, "ads", "btn_yellow", {-195, -140}, kHalf, true);
  dialog::Picture(*buttonAds, "icon", "video", {-70, 0}, {110, 110});
  dialog::Text(*buttonAds, "text", {75, 0}, {160, 120}, 66).label->text = "x2";
  buttonCoin = &addButton(root, "buy", "btn_green", {195, -140}, kHalf, false);
  dialog::Picture(*buttonCoin, "icon", "coin", {-95, 0}, {100, 100});
  textCoin = &dialog::Text(*buttonCoin, "text", {55, 0}, {200, 120}, 64);
  textCoin->label->alsoShows = dialog::kDigits;
  buttonContinue = &addButton(root, "continue", "btn_blue", {0, -320}, {750, 130}, false);
  LangText(dialog::Text(*buttonContinue, "text", {0, 0}, {750, 140}, 58), LangID::setting_continue);
  _adsSub = buttonAds->button->OnClick.Subscribe([this] { OnClickAds(); });
  _buySub = buttonCoin->button->OnClick.Subscribe([this] { OnClickBuy(); });
  _continueSub = buttonContinue->button->OnClick.Subscribe([this] { OnClickContinue(); });
}

bool PropDiag::Show(PropType type, std::int32_t price, CallbackString callback) {
  if (!open("PropDiag", std::move(callback))) return false;
  // Alone, the purchase stands in the middle.
  buttonCoin->Place({0.5f, 0.5f}, {VideoShown() ? 195.0f : 0.0f, -140.0f}, kHalf);
  _type = type;
  textCoin->label->text = std::to_string(price);
  textName->label->text = RewardName(PropBlockType(type));
  if (auto it = spritesDict.find(type); it != spritesDict.end()) {
    image->image->sprite.name = it->second;
  } else {
    Logger::LogErrorFormat("PropDiag.Show type: {0} has no picture", static_cast<int>(type));
  }
  image->SetNativeSize();
  return true;
}
