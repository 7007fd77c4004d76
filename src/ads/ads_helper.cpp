#include "ads/ads_helper.h"

#include <utility>

#include "ground/logger.h"
#include "ads/ads_default.h"
#include "engine/waiting_for.h"

// One show and its completion. The callbacks are called at most once each, the reward
// callback first; they keep working after the facade has gone.
struct AdsHelper::Show {
  InterstitialAdsCallback interstitial;
  AdsRewardCallback reward;
  AdsCloseCallback close;
  bool rewarded = false;  // the reward callback has been called
  bool earned = false;
  bool closed = false;
  bool inCall = false;  // the provider's show call has not returned yet
  bool timedOut = false;  // the watchdog ended it; the provider's word no longer counts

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
    if (interstitial) interstitial(isSucc);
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
AdsHelper::AdsHelper(Key) : AdsHelper(std::make_unique<AdsDefault>()) {}

AdsHelper::AdsHelper(std::unique_ptr<IAds> ads) : _ads(ads ? std::move(ads) : std::make_unique<AdsDefault>()) { listen(); }

AdsHelper::~AdsHelper() {
  _ads->removeRewardAdsListner(this);
  _ads->setLoadListener({});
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
  _ads->setLoadListener({});
  _ads = std::move(ads);
  for (auto& b : _backoff) b.Reset();
  listen();
}

void AdsHelper::listen() {
  _ads->addRewardAdsListner(this, [this, life = _life.Token()] {
    if (!life.expired()) _rewardReady.Raise();
  });
  _ads->setLoadListener([this, life = _life.Token()](AdsKind kind, bool loaded) {
    if (!life.expired()) onLoaded(kind, loaded);
  });
}

void AdsHelper::onLoaded(AdsKind kind, bool loaded) {
  const auto k = static_cast<std::size_t>(kind);
  if (loaded) {
    _backoff[k].Reset();
    return;
  }
  if (_retryPending[k]) return;  // one retry at a time
  _retryPending[k] = true;
  const int wait = _backoff[k].Next();
  Logger::LogFormat("AdsHelper: {0} load failed; trying again in {1} ms",
                    kind == AdsKind::Reward ? "rewarded video" : "interstitial", wait);
  Utils::WaitingFor(wait, [this, life = _life.Token(), kind] {
    if (!life.expired()) retry(kind);
  });
}

void AdsHelper::retry(AdsKind kind) {
  _retryPending[static_cast<std::size_t>(kind)] = false;
  if (kind == AdsKind::Reward) {
    if (!_ads->isRewardReady()) _ads->requestRewardBasedVideo();
  } else if (!_ads->isInterstitialReady()) {
    _ads->requestInterstitial();
  }
}

void AdsHelper::RequestRewardIfNotReady() {
  if (_ads->isRewardReady()) return;
  _ads->requestRewardBasedVideo();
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

void AdsHelper::closeLater(const std::shared_ptr<Show>& show) {
  Utils::OnLaterFrame([this, life = _life.Token(), show] {
    if (!life.expired() && _current == show) _current.reset();
    close(show, false);
  });
}

void AdsHelper::watch(const std::shared_ptr<Show>& show) {
  // Without a frame loop there is no frame time to measure (a wait would fire at once).
  if (!Utils::CurrentScheduler()) return;
  Utils::WaitingFor(kShowBoundMs, [this, life = _life.Token(), weak = std::weak_ptr<Show>(show)] {
    const auto show = weak.lock();
    if (!show || show->closed) return;
    Logger::LogErrorFormat("AdsHelper: the advert has not completed after {0} ms; it closes without reward",
                           kShowBoundMs);
    show->timedOut = true;
    if (!life.expired() && _current == show) _current.reset();
    close(show, false);
  });
}

void AdsHelper::completed(const std::shared_ptr<Show>& show, bool earned) {
  if (show->timedOut) {
    Logger::LogError("AdsHelper: the advert completed after it was given up on; ignored");
    return;
  }
  if (show->inCall) return closeLater(show);
  // The facade forgets the show before the game hears of it, so the game may show the
  // next advert from inside its completion.
  if (_current == show) _current.reset();
  close(show, earned);
}

void AdsHelper::showInterstitial(InterstitialAdsCallback callback) {
  auto show = std::make_shared<Show>();
  show->interstitial = std::move(callback);
  if (refuse("showInterstitial")) return closeLater(show);
  _current = show;
  if (!_ads->isInterstitialReady()) {
    Logger::LogError("AdsHelper.showInterstitial: no interstitial is ready; it closes without showing");
    return closeLater(show);
  }
  show->inCall = true;
  // A provider that fails inside its show call is heard on a later frame.
  _ads->showInterstitial([this, life = _life.Token(), show](bool shown) {
    if (life.expired()) return close(show, shown);
    completed(show, shown);
  });
  show->inCall = false;
  if (!show->closed) watch(show);
}

void AdsHelper::showReward(AdsRewardCallback rewardCallback, AdsCloseCallback closeCallback) {
  auto show = std::make_shared<Show>();
  show->reward = std::move(rewardCallback);
  show->close = std::move(closeCallback);
  if (refuse("showReward")) return closeLater(show);
  _current = show;
  if (!_ads->isRewardReady()) {
    Logger::LogError("AdsHelper.showReward: no rewarded video is ready; it closes without reward");
    return closeLater(show);
  }
  show->inCall = true;
  _ads->showReward([show](bool isSucc) { show->Reward(isSucc); },
                   [this, life = _life.Token(), show](bool isSucc) {
                     if (life.expired()) return close(show, isSucc);
                     completed(show, isSucc);
                   });
  show->inCall = false;
  if (!show->closed) watch(show);
}
