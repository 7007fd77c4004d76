#include "ui/prop_diag.h"

#include <utility>

#include "engine/widget.h"
#include "ground/logger.h"
#include "ui/lang_text.h"

namespace {
constexpr glm::vec2 kHalf{360, 160};
}  // namespace

PropDiag::PropDiag(eng::World& world, eng::Widget& parent, float designWidth)
    : TagDiag(world, parent, kName, designWidth) {
  build();
  spritesDict = {{PropType::BOMB, spriteBomb}, {PropType::HORIZONTAL, spriteHori}, {PropType::VERTICAL, spriteVert}};
}

void PropDiag::build() {
  eng::Widget& root = Root();
  eng::Widget& panel = dialog::Panel(root, {860, 980});
  panel.Place({0.5f, 0.5f}, {0, 60}, {860, 980});
  image = &dialog::Picture(panel, "image", spriteBomb, {0, 220}, {300, 300});

  // A video for two, or one for coins, side by side; back across the bottom.
  buttonAds = &addButton(root, "ads", "btn_yellow", {-195, -170}, kHalf, true);
  dialog::Picture(*buttonAds, "icon", "video", {-70, 0}, {110, 110});
  dialog::Text(*buttonAds, "text", {75, 0}, {160, 120}, 66).label->text = "x2";
  buttonCoin = &addButton(root, "buy", "btn_green", {195, -170}, kHalf, false);
  dialog::Picture(*buttonCoin, "icon", "coin", {-95, 0}, {100, 100});
  textCoin = &dialog::Text(*buttonCoin, "text", {55, 0}, {200, 120}, 64);
  buttonContinue = &addButton(root, "continue", "btn_blue", {0, -380}, {750, 140}, false);
  LangText(dialog::Text(*buttonContinue, "text", {0, 0}, {750, 140}, 58), LangID::setting_continue);
  _adsSub = buttonAds->button->OnClick.Subscribe([this] { OnClickAds(); });
  _buySub = buttonCoin->button->OnClick.Subscribe([this] { OnClickBuy(); });
  _continueSub = buttonContinue->button->OnClick.Subscribe([this] { OnClickContinue(); });
}

bool PropDiag::Show(PropType type, std::int32_t price, CallbackString callback) {
  if (!open("PropDiag", std::move(callback))) return false;
  _type = type;
  textCoin->label->text = std::to_string(price);
  if (auto it = spritesDict.find(type); it != spritesDict.end()) {
    image->image->sprite.name = it->second;
  } else {
    Logger::LogErrorFormat("PropDiag.Show type: {0} has no picture", static_cast<int>(type));
  }
  image->SetNativeSize();
  return true;
}
