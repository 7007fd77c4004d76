#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/event.h"
#include "engine/lifetime.h"
#include "ads/ad_event_queue.h"
#include "ads/ad_network.h"
#include "ads/ads.h"
#include "platform/channel.h"

// The provider over an advertising network: one interstitial and one rewarded video kept
// loaded at a time, a fresh object after each show. The network's events are drained
// on the main thread once per frame, before they reach the game.
class AdsIOS final : public IAds {
 public:
  enum class State { NONE = 0, INITED = 1, REQUESTING = 2, LOADED = 3 };
  // The wait after a video has closed for a reward event that comes after the close.
  static constexpr int kCloseGraceMs = 200;

  // `frame` is raised once per frame on the main thread (the world's OnUpdate).
  AdsIOS(std::unique_ptr<IAdNetwork> network, AdsUnit units, std::string testDeviceId,
         eng::Event<float, float>& frame);
  ~AdsIOS() override;
  AdsIOS(const AdsIOS&) = delete;
  AdsIOS& operator=(const AdsIOS&) = delete;

  void config() override;
  void initBanner() override;
  void showBanner() override;
  void hideBanner() override;
  void initInterstitial() override;
  bool isInterstitialReady() override;
  void requestInterstitial() override;
  void showInterstitial(InterstitialAdsCallback callback) override;
  void initReward() override;
  bool isRewardReady() override;
  void requestRewardBasedVideo() override;
  void showReward(AdsRewardCallback rewardCallback, AdsCloseCallback closeCallback) override;
  void addRewardAdsListner(const void* key, RewardAdsReadyCallback readyCallback) override;
  void removeRewardAdsListner(const void* key) override;
  void setLoadListener(AdsLoadCallback listener) override { _loadListener = std::move(listener); }

  // Hands every event posted so far to its handler (the frame does it).
  void Pump();

  State interState() const { return _interState; }
  State rewardState() const { return _rewardState; }
  bool isConfigured() const { return isConfiged; }

 private:
  void dispatch(const AdEvent& e);
  void onInterstitial(const AdEvent& e);
  void onReward(const AdEvent& e);
  void onBanner(const AdEvent& e);
  void interClosed(bool shown);
  void rewardClosed();
  void loaded(AdsKind kind, bool ok);

  // Before the network: members go in reverse order, so a network still reporting from
  // its own thread while it is destroyed posts into a queue that lives.
  AdEventQueue _events;
  std::unique_ptr<IAdNetwork> _network;
  AdsUnit _units;
  std::string _testDeviceId;

  AdObject bannerView = 0;
  AdObject interstitial = 0;
  InterstitialAdsCallback interstitialCallback;
  State _interState = State::NONE;
  AdObject rewardBasedVideo = 0;
  AdsRewardCallback rewardCallback;
  AdsCloseCallback closeCallback;
  State _rewardState = State::NONE;
  std::map<const void*, RewardAdsReadyCallback> readyCallback;
  bool isConfiged = false;
  bool gotReward = false;
  AdObject _videoOnScreen = 0;  // the last video shown: its reward is heard after its close
  bool _interOnScreen = false;

  AdsLoadCallback _loadListener;
  eng::Subscription _pump;
  eng::Lifetime _life;  // the close grace never reaches a provider that has gone
};

// The name of a state, as the log lines show it ("INITED").
const char* StateName(AdsIOS::State state);
