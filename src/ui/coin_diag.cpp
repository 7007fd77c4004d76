#include "ui/coin_diag.h"

#include <string>
#include <utility>

#include "engine/widget.h"
#include "rules/def.h"
#include "ui/dialog_kit.h"
#include "ui/lang_text.h"

namespace {
// Inside the panel's lower edge, under the video button.
constexpr glm::vec2 kContinueAt{0, -280};
}  // namespace

CoinDiag::CoinDiag(eng::World& world, AdsHelper& ads, eng::Widget& parent, float designWidth,
                   std::function<std::int32_t()> coins)
    : TagDiag(world, ads, parent, kName, designWidth), _coins(std::move(coins)) {
  build();
}

void CoinDiag::build() {
  eng::Widget& root = Root();
  eng::Widget& panel = dialog::Panel(root, {860, 860});
  panel.Place({0.5f, 0.5f}, {0, 60}, {860, 860});
  LangText(dialog::Text(panel, "caption", {0, 300}, {780, 90}, 60, dialog::kGold), LangID::coin_num);
  dialog::Picture(panel, "icon", "coin", {-150, 130}, {160, 160});
  textCoin = &dialog::Text(panel, "coin", {90, 130}, {320, 140}, 100, dialog::kGold);
  textCoin->label->align = eng::TextAlign::Left;
  textCoin->label->alsoShows = dialog::kDigits;

  buttonAds = &addButton(root, "ads", "btn_yellow", {0, -100}, {750, 170}, true);
  dialog::Picture(*buttonAds, "icon", "video", {-200, 0}, {120, 120});
  dialog::Picture(*buttonAds, "coin", "coin", {-20, 0}, {100, 100});
  textAdsCoin = &dialog::Text(*buttonAds, "text", {175, 0}, {220, 120}, 66);
  textAdsCoin->label->align = eng::TextAlign::Left;
  textAdsCoin->label->alsoShows = dialog::kDigits;
  buttonContinue = &addButton(root, "continue", "btn_blue", kContinueAt, {750, 140}, false);
  LangText(dialog::Text(*buttonContinue, "text", {0, 0}, {750, 140}, 58), LangID::setting_continue);
  _adsSub = buttonAds->button->OnClick.Subscribe([this] { OnClickAds(); });
  _continueSub = buttonContinue->button->OnClick.Subscribe([this] { OnClickContinue(); });
}

bool CoinDiag::Show(CallbackString callback) {
  if (!open("CoinDiag", std::move(callback))) return false;
  // Without the video the button takes its place.
  buttonContinue->Place({0.5f, 0.5f}, VideoShown() ? kContinueAt : glm::vec2(0, -100), {750, 140});
  textCoin->label->text = std::to_string(_coins ? _coins() : 0);
  textAdsCoin->label->text = std::to_string(Def::REWARD_AD_COIN);
  return true;
}
