#include "services/ads_helper.h"

#include <utility>

#include "ground/logger.h"
#include "services/ads_default.h"

// One show and its completion. The callbacks are called at most once each, the reward
// callback first; they keep working after the facade has gone.
struct AdsHelper::Show {
  InterstitialAdsCallback interstitial;
  AdsRewardCallback reward;
  AdsCloseCallback close;
  bool rewarded = false;  // the reward callback has been called
  bool earned = false;
  bool closed = false;

  void Reward(bool isSucc) {
    if (closed || rewarded) {
      if (isSucc && closed) Logger::LogError("AdsHelper.showReward: the reward came after the close; not granted");
      return;
    }
    rewarded = true;
    earned = isSucc;
    if (reward) reward(isSucc);
  }
  void Finish(bool isSucc) {
    if (interstitial) interstitial();
    if (!rewarded) {
      rewarded = true;
      earned = isSucc;
      if (reward) reward(isSucc);
    }
    if (close) close(earned);
  }
};

AdsHelper& AdsHelper::instance() {
  if (!_inst) _inst = std::make_unique<AdsHelper>(Key{});
  return *_inst;
}

void AdsHelper::destroy() { _inst.reset(); }

// No advertising network is built in yet: the no-network provider serves every build.
AdsHelper::AdsHelper(Key) : _ads(std::make_unique<AdsDefault>()) { listen(); }

AdsHelper::~AdsHelper() {
  _ads->removeRewardAdsListner(this);
  if (_current) close(std::exchange(_current, nullptr), false);
}

void AdsHelper::UseAds(std::unique_ptr<IAds> ads) {
  if (!ads) {
    Logger::LogError("AdsHelper.UseAds: no provider; keeping the one in use");
    return;
  }
  if (auto show = std::exchange(_current, nullptr)) {
    Logger::LogError("AdsHelper.UseAds: the provider changed during a show; it closes without reward");
    close(show, false);
  }
  _ads->removeRewardAdsListner(this);
  _ads = std::move(ads);
  listen();
}

void AdsHelper::listen() {
  _ads->addRewardAdsListner(this, [this, life = _life.Token()] {
    if (!life.expired()) _rewardReady.Raise();
  });
}

eng::Subscription AdsHelper::addRewardAdsListner(RewardAdsReadyCallback readyCallback) {
  return _rewardReady.Subscribe(std::move(readyCallback));
}

bool AdsHelper::refuse(const char* what) {
  if (_current) {
    Logger::LogErrorFormat("AdsHelper.{0}: another advert is showing; this one closes without reward", what);
    return true;
  }
  return false;
}

void AdsHelper::close(const std::shared_ptr<Show>& show, bool earned) {
  if (show->closed) return;
  show->closed = true;
  show->Finish(earned);
}

void AdsHelper::showInterstitial(InterstitialAdsCallback callback) {
  auto show = std::make_shared<Show>();
  show->interstitial = std::move(callback);
  if (refuse("showInterstitial")) return close(show, false);
  if (!_ads->isInterstitialReady()) {
    Logger::LogError("AdsHelper.showInterstitial: no interstitial is ready; closed at once");
    return close(show, false);
  }
  _current = show;
  _ads->showInterstitial([this, life = _life.Token(), show] {
    // The facade forgets the show before the game hears of it, so the game may show
    // the next advert from inside its completion.
    if (!life.expired() && _current == show) _current.reset();
    close(show, false);
  });
}

void AdsHelper::showReward(AdsRewardCallback rewardCallback, AdsCloseCallback closeCallback) {
  auto show = std::make_shared<Show>();
  show->reward = std::move(rewardCallback);
  show->close = std::move(closeCallback);
  if (refuse("showReward")) return close(show, false);
  if (!_ads->isRewardReady()) {
    Logger::LogError("AdsHelper.showReward: no rewarded video is ready; closed without reward");
    return close(show, false);
  }
  _current = show;
  _ads->showReward([show](bool isSucc) { show->Reward(isSucc); },
                   [this, life = _life.Token(), show](bool isSucc) {
                     if (!life.expired() && _current == show) _current.reset();
                     close(show, isSucc);
                   });
}
