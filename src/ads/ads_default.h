#pragma once
#include "ads/ads.h"

// The provider of a build without an advertising network: everything is always ready,
// and a show only waits (real time, from the frame loop) and then reports success.
class AdsDefault final : public IAds {
 public:
  static constexpr int kInterstitialMs = 1200;
  static constexpr int kRewardMs = 2000;
  static constexpr int kCloseMs = 3000;

  void config() override;
  void initBanner() override;
  void showBanner() override;
  void hideBanner() override;
  void initInterstitial() override;
  bool isInterstitialReady() override { return true; }
  void requestInterstitial() override;
  void showInterstitial(InterstitialAdsCallback callback) override;
  void initReward() override;
  bool isRewardReady() override { return true; }
  void requestRewardBasedVideo() override;
  void showReward(AdsRewardCallback rewardCallback, AdsCloseCallback closeCallback) override;
  // No video ever loads, so no listener is ever called.
  void addRewardAdsListner(const void*, RewardAdsReadyCallback) override {}
  void removeRewardAdsListner(const void*) override {}
  // Its shows only wait: a reward from one would be a reward for nothing.
  bool hasNetwork() const override { return false; }
};
