#pragma once
#include <cstddef>
#include <memory>

#include "engine/event.h"
#include "engine/lifetime.h"
#include "ads/ads.h"
#include "ads/load_backoff.h"

// The one way into advertising. Forwards to the provider in use (AdsDefault until a
// build puts a network provider in) and adds what the game's flows rely on:
// - one show at a time: a show asked for while another runs completes as closed without
//   reward, as does a show of an advert that is not ready, and a show the provider
//   fails; such a completion comes on a later frame, never inside the call;
// - exactly one completion per show, in order (the reward callback before the close
//   callback), whatever the provider reports twice, late or not at all when it is
//   replaced;
// - a show the provider never completes (a network that never calls back) completes as
//   closed without reward once kShowBoundMs of frame time have passed since it started;
//   a real completion after that is logged and ignored;
// - readiness as an event whose subscriptions belong to the listeners, so a destroyed
//   dialog is never called;
// - a failed load is tried again after a back-off (5 s doubling to 60 s, reset by a
//   load that succeeds).
class AdsHelper {
 public:
  // Longer than any rewarded video runs. Counted in unscaled frame time: frames stop
  // while a phone has the app in the background, so time spent away does not count.
  static constexpr int kShowBoundMs = 90'000;

  static AdsHelper& instance();
  // Drops the facade and its provider; the next instance() starts fresh (tests).
  static void destroy();
  // Whether the process's facade exists now (a test that brings its own checks it never
  // came to be).
  static bool Built() { return _inst != nullptr; }

  // Puts a provider in (tests; a build with a network). A show still running on the old
  // provider completes at once as closed without reward.
  void UseAds(std::unique_ptr<IAds> ads);
  // The provider in use, for tests that check which one a build put in.
  IAds& providerForTests() { return *_ads; }

  void config() { _ads->config(); }
  void initBanner() { _ads->initBanner(); }
  void showBanner() { _ads->showBanner(); }
  void hideBanner() { _ads->hideBanner(); }
  void initInterstitial() { _ads->initInterstitial(); }
  bool isInterstitialReady() { return _ads->isInterstitialReady(); }
  void requestInterstitial() { _ads->requestInterstitial(); }
  void showInterstitial(InterstitialAdsCallback callback);
  void initReward() { _ads->initReward(); }
  bool isRewardReady() { return _ads->isRewardReady(); }
  bool hasNetwork() const { return _ads->hasNetwork(); }
  void requestRewardBasedVideo() { _ads->requestRewardBasedVideo(); }
  void showReward(AdsRewardCallback rewardCallback, AdsCloseCallback closeCallback);

  // Called each time a rewarded video has become ready, for as long as the returned
  // subscription lives: keep it as a member of the listener.
  [[nodiscard]] eng::Subscription addRewardAdsListner(RewardAdsReadyCallback readyCallback);
  void removeRewardAdsListner(eng::Subscription& subscription) { subscription.Reset(); }
  // How many readiness subscriptions live, for tests that check a dialog's went with it.
  std::size_t rewardListenerCountForTests() const { return _rewardReady.Count(); }

  // A dialog with a video button calls this when it opens: without a video ready it
  // asks for one (the provider ignores it while a load runs).
  void RequestRewardIfNotReady();

  // Whether a show is running (from the show to its completion): while it is, the HUD's
  // buttons and keys do nothing.
  bool isShowing() const { return _current != nullptr; }

  ~AdsHelper();
  AdsHelper(const AdsHelper&) = delete;
  AdsHelper& operator=(const AdsHelper&) = delete;

 private:
  struct Key {};
  struct Show;

 public:
  explicit AdsHelper(Key);
  // A facade of its own over `ads` (a test's, a tool's); the process's is the singleton.
  explicit AdsHelper(std::unique_ptr<IAds> ads);

 private:
  bool refuse(const char* what);
  void listen();
  void onLoaded(AdsKind kind, bool loaded);
  void retry(AdsKind kind);
  // Completes a show the provider never saw, on a later frame.
  void closeLater(const std::shared_ptr<Show>& show);
  // Ends the show as closed without reward if the provider has not within the bound.
  void watch(const std::shared_ptr<Show>& show);
  // The provider's completion of a show it was given.
  void completed(const std::shared_ptr<Show>& show, bool earned);
  // Static: provider callbacks may run after the facade has gone.
  static void close(const std::shared_ptr<Show>& show, bool earned);

  std::unique_ptr<IAds> _ads;
  std::shared_ptr<Show> _current;
  eng::Event<> _rewardReady;
  LoadBackoff _backoff[2];               // by AdsKind
  bool _retryPending[2] = {false, false};
  eng::Lifetime _life;  // provider callbacks touch the facade only while it lives

  static inline std::unique_ptr<AdsHelper> _inst;
};
