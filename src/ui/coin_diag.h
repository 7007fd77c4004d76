#pragma once
#include <cstdint>
#include <functional>

#include "ui/tag_diag.h"

// The coin dialog: the player's coins, with a video for 100 more, or back to the game.
// It reports the pressed button's tag once it has faded out.
//
// Widgets under the HUD: CoinDiag/ads, CoinDiag/continue, CoinDiag/panel/coin (the
// player's coins), CoinDiag/ads/text (coins per video).
class CoinDiag final : public TagDiag {
 public:
  static constexpr const char* Tag_Ads = "tag_ads";
  static constexpr const char* Tag_Continue = "tag_continue";
  static constexpr const char* kName = "CoinDiag";

  // `coins` reads the player's coins when the dialog opens.
  CoinDiag(eng::World& world, AdsHelper& ads, eng::Widget& parent, float designWidth,
           std::function<std::int32_t()> coins);

  // Refused (and logged) while the dialog is open.
  bool Show(CallbackString callback);

  void OnClickAds() { press(Tag_Ads, Press::Close); }
  void OnClickContinue() { press(Tag_Continue, Press::Close); }

 private:
  void build();

  eng::Widget* buttonAds = nullptr;
  eng::Widget* buttonContinue = nullptr;
  eng::Widget* textCoin = nullptr;
  eng::Widget* textAdsCoin = nullptr;
  std::function<std::int32_t()> _coins;
  eng::Subscription _adsSub, _continueSub;
};
