#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "save/prop_type.h"
#include "ui/tag_diag.h"

// The prop dialog: the prop and its price, with a video for two, a purchase of one for
// coins, or back to the game. It reports the pressed button's tag once it has faded
// out; the HUD carries the choice out (the buy button does not look at the coins).
//
// Widgets under the HUD: PropDiag/ads, PropDiag/buy, PropDiag/continue,
// PropDiag/panel/image, PropDiag/panel/name, PropDiag/buy/text (the price).
class PropDiag final : public TagDiag {
 public:
  static constexpr const char* Tag_Ads = "tag_ads";
  static constexpr const char* Tag_Buy = "tag_buy";
  static constexpr const char* Tag_Continue = "tag_continue";
  static constexpr const char* kName = "PropDiag";

  PropDiag(eng::World& world, AdsHelper& ads, eng::Widget& parent, float designWidth);

  // Refused (and logged) while the dialog is open.
  bool Show(PropType type, std::int32_t price, CallbackString callback);

  void OnClickAds() { press(Tag_Ads, Press::Close); }
  void OnClickBuy() { press(Tag_Buy, Press::Close); }
  void OnClickContinue() { press(Tag_Continue, Press::Close); }

  PropType type() const { return _type; }

 private:
  void build();

  eng::Widget* buttonAds = nullptr;
  eng::Widget* buttonCoin = nullptr;
  eng::Widget* buttonContinue = nullptr;
  eng::Widget* image = nullptr;
  eng::Widget* textCoin = nullptr;
  eng::Widget* textName = nullptr;
  std::string spriteBomb = "bomb", spriteHori = "horizontal", spriteVert = "vertical";
  std::map<PropType, std::string> spritesDict;
  PropType _type = PropType::BOMB;
  eng::Subscription _adsSub, _buySub, _continueSub;
};
