#pragma once
#include <functional>
#include <map>

#include "engine/scheduler.h"
#include "ads/ads.h"

// How the autoplay's advertising network answers one show.
enum class AdOutcome {
  Earned,      // reward, then close, after a short video
  Skipped,     // closed early: no reward
  ShowFailed,  // the show fails at once
  LoadFailed,  // nothing loaded: the video is reported not ready
  Late,        // the reward is reported after the close
  Never,       // no report ever comes
};

// A network the bot scripts: each rewarded show asks `next` for its outcome and reports
// on the world's unscaled clock, as a real network would between frames.
class BotAds final : public IAds {
 public:
  using Chooser = std::function<AdOutcome()>;
  BotAds(eng::Scheduler& scheduler, Chooser next) : _scheduler(scheduler), _next(std::move(next)) {}

  void config() override {}
  void initBanner() override {}
  void showBanner() override {}
  void hideBanner() override {}
  void initInterstitial() override {}
  bool isInterstitialReady() override { return interstitialReady; }
  void requestInterstitial() override {}
  void showInterstitial(InterstitialAdsCallback callback) override;
  void initReward() override {}
  bool isRewardReady() override;
  void requestRewardBasedVideo() override;
  void showReward(AdsRewardCallback rewardCallback, AdsCloseCallback closeCallback) override;
  void addRewardAdsListner(const void* key, RewardAdsReadyCallback cb) override { _listeners[key] = std::move(cb); }
  void removeRewardAdsListner(const void* key) override { _listeners.erase(key); }

  bool interstitialReady = true;
  int shows = 0;
  int pendingForever = 0;  // shows whose completion never came

 private:
  eng::Scheduler& _scheduler;
  Chooser _next;
  bool _notLoaded = false;  // the last pick was a failed load, until the next request
  std::map<const void*, RewardAdsReadyCallback> _listeners;
};
