#pragma once
#include <functional>

// What an advert reports back. An empty callback is skipped.
using InterstitialAdsCallback = std::function<void(bool shown)>;   // the interstitial has closed (was it on screen?)
using AdsRewardCallback = std::function<void(bool isSucc)>;         // whether the reward was earned
using AdsCloseCallback = std::function<void(bool isSucc)>;          // the video has closed (and the reward?)
using RewardAdsReadyCallback = std::function<void()>;               // a rewarded video has become ready

// The two kinds of full-screen advert.
enum class AdsKind { Interstitial, Reward };
// How one load of an advert ended: loaded, or failed.
using AdsLoadCallback = std::function<void(AdsKind kind, bool loaded)>;

// One advertising provider: a network behind its kit, or a build without one. The game
// reaches it only through AdsHelper, which adds the guarantees the flows rely on.
//
// What a provider promises: after showInterstitial(cb), cb once, when the advert has
// closed, with whether it was on screen (false when it failed to show); after showReward(reward, close), reward once (true as soon as the reward is
// earned, else false) and close once, last. Every call comes on the main thread.
class IAds {
 public:
  virtual ~IAds() = default;

  virtual void config() = 0;
  virtual void initBanner() = 0;
  virtual void showBanner() = 0;
  virtual void hideBanner() = 0;
  virtual void initInterstitial() = 0;
  virtual bool isInterstitialReady() = 0;
  virtual void requestInterstitial() = 0;
  virtual void showInterstitial(InterstitialAdsCallback callback) = 0;
  virtual void initReward() = 0;
  virtual bool isRewardReady() = 0;
  virtual void requestRewardBasedVideo() = 0;
  virtual void showReward(AdsRewardCallback rewardCallback, AdsCloseCallback closeCallback) = 0;
  // Functions do not compare, so a listener is known by the key it was added with; a
  // second add with the same key replaces the first.
  virtual void addRewardAdsListner(const void* key, RewardAdsReadyCallback readyCallback) = 0;
  virtual void removeRewardAdsListner(const void* key) = 0;

  // Beyond the game's operations: a provider that loads adverts reports how each load
  // ended, so the facade can try again after a failure. One listener; a later one (or an
  // empty one) replaces it. A provider whose adverts are always ready ignores it.
  virtual void setLoadListener(AdsLoadCallback) {}
  // Whether a network stands behind the provider: without one there are no videos to
  // offer, so the game shows no video buttons.
  virtual bool hasNetwork() const { return true; }
};
