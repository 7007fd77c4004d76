#pragma once
// An advertising provider the test drives by hand: it shows nothing and reports what
// the test tells it to, when the test tells it to.
#include <map>
#include <utility>
#include <vector>

#include "ads/ads.h"

struct ScriptedAds final : IAds {
  bool interstitialReady = true;
  bool rewardReady = true;
  // A show that cannot start: it reports a close without reward at once, from inside
  // the show call, the nastiest moment for a caller.
  bool failShow = false;
  int interstitialShows = 0, rewardShows = 0, interstitialRequests = 0, rewardRequests = 0;
  InterstitialAdsCallback interstitial;
  AdsRewardCallback reward;
  AdsCloseCallback close;
  std::map<const void*, RewardAdsReadyCallback> listeners;
  AdsLoadCallback loadListener;

  void config() override {}
  void initBanner() override {}
  void showBanner() override {}
  void hideBanner() override {}
  void initInterstitial() override {}
  bool isInterstitialReady() override { return interstitialReady; }
  void requestInterstitial() override { ++interstitialRequests; }
  void showInterstitial(InterstitialAdsCallback cb) override {
    ++interstitialShows;
    interstitial = std::move(cb);
    if (failShow) interstitial(false);
  }
  void initReward() override {}
  bool isRewardReady() override { return rewardReady; }
  void requestRewardBasedVideo() override { ++rewardRequests; }
  void showReward(AdsRewardCallback r, AdsCloseCallback c) override {
    ++rewardShows;
    reward = std::move(r);
    close = std::move(c);
    if (failShow) close(false);
  }
  void addRewardAdsListner(const void* key, RewardAdsReadyCallback cb) override { listeners[key] = std::move(cb); }
  void removeRewardAdsListner(const void* key) override { listeners.erase(key); }
  void setLoadListener(AdsLoadCallback cb) override { loadListener = std::move(cb); }

  // The network's events. The stored callbacks stay, so a test can report twice.
  void Earn(bool isSucc = true) { reward(isSucc); }
  void Close(bool isSucc) { close(isSucc); }
  void CloseInterstitial() { interstitial(true); }
  void FailLoad(AdsKind kind) {
    if (kind == AdsKind::Reward) rewardReady = false;
    if (kind == AdsKind::Interstitial) interstitialReady = false;
    if (loadListener) loadListener(kind, false);
  }
  void BecomeReady() {
    if (loadListener) loadListener(AdsKind::Reward, true);
    rewardReady = true;
    auto copy = listeners;
    for (auto& [key, cb] : copy) cb();
  }
};
