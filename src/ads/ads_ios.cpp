#include "ads/ads_ios.h"

#include <cctype>
#include <utility>
#include <vector>

#include "engine/scheduler.h"
#include "ground/logger.h"
#include "engine/waiting_for.h"

namespace {

// 32 upper-case hexadecimal digits, as the network expects a test device.
bool isDeviceId(const std::string& id) {
  if (id.size() != 32) return false;
  for (const char c : id)
    if (!std::isdigit(static_cast<unsigned char>(c)) && !(c >= 'A' && c <= 'F')) return false;
  return true;
}

template <class F>
void take(F& callback, auto... args) {
  if (auto f = std::exchange(callback, nullptr)) f(args...);
}

}  // namespace

const char* StateName(AdsIOS::State state) {
  switch (state) {
    case AdsIOS::State::NONE: return "NONE";
    case AdsIOS::State::INITED: return "INITED";
    case AdsIOS::State::REQUESTING: return "REQUESTING";
    case AdsIOS::State::LOADED: return "LOADED";
  }
  return "?";
}

AdsIOS::AdsIOS(std::unique_ptr<IAdNetwork> network, AdsUnit units, std::string testDeviceId,
               eng::Event<float, float>& frame)
    : _network(std::move(network)), _units(std::move(units)), _testDeviceId(std::move(testDeviceId)) {
  _network->Attach(_events);
  _pump = frame.Subscribe([this](float, float) { Pump(); });
}

AdsIOS::~AdsIOS() {
  // A show cut short here completes through the facade, which forgets this provider.
  for (AdObject o : {bannerView, interstitial, rewardBasedVideo})
    if (o) _network->Drop(o);
}

void AdsIOS::config() {
  if (isConfiged) return;
  std::vector<std::string> devices;
  if (isDeviceId(_testDeviceId)) {
    devices.push_back(_testDeviceId);
  } else {
    Logger::LogErrorFormat("AdsIOS.config test device id \"{0}\" is not 32 upper-case hex digits; none used",
                           _testDeviceId);
  }
  _network->Start(devices);
  isConfiged = true;
}

// ---- interstitial

void AdsIOS::initInterstitial() {
  if (_interState != State::NONE) return;
  Logger::Log("AdsIOS.initInterstitial none->inited");
  interstitial = _network->Create(AdFormat::Interstitial, _units.inters);
  _interState = State::INITED;
  requestInterstitial();
}

void AdsIOS::requestInterstitial() {
  if (_interState == State::NONE) initInterstitial();
  if (_interState != State::INITED) return;
  _interState = State::REQUESTING;
  _network->Load(interstitial);
}

bool AdsIOS::isInterstitialReady() { return interstitial && _network->IsLoaded(interstitial); }

void AdsIOS::showInterstitial(InterstitialAdsCallback callback) {
  interstitialCallback = std::move(callback);
  if (!isInterstitialReady()) {
    Logger::LogError("AdsIOS.showInterstitial: nothing loaded; closed without showing");
    Utils::OnLaterFrame([this, life = _life.Token()] {
      if (!life.expired()) take(interstitialCallback, false);
    });
    return;
  }
  _interOnScreen = true;
  _network->Show(interstitial);
}

void AdsIOS::onInterstitial(const AdEvent& e) {
  switch (e.kind) {
    case AdEventKind::Loaded:
      Logger::Log("interHandleOnAdLoaded event received");
      _interState = State::LOADED;
      loaded(AdsKind::Interstitial, true);
      return;
    case AdEventKind::FailedToLoad:
      Logger::Log("interHandleOnAdFailedToLoad event received with message: " + e.message);
      _interState = State::INITED;
      loaded(AdsKind::Interstitial, false);
      return;
    case AdEventKind::Opening: Logger::Log("interHandleOnAdOpened event received"); return;
    case AdEventKind::FailedToShow:
      // Never shown, so never closed: the show still ends, as a close.
      Logger::LogError("interHandleOnAdFailedToShow event received with message: " + e.message);
      interClosed(false);
      return;
    case AdEventKind::Closed:
      Logger::Log("HandleAdClosed event received");
      interClosed(true);
      return;
    case AdEventKind::Paid: Logger::Log("interHandleOnPaidEvent event received"); return;
    case AdEventKind::LeavingApplication:
    case AdEventKind::EarnedReward: return;
  }
}

void AdsIOS::interClosed(bool shown) {
  if (!_interOnScreen) return;  // a close of an advert not on screen
  _interOnScreen = false;
  take(interstitialCallback, shown);
  _network->Drop(std::exchange(interstitial, 0));
  _interState = State::NONE;
  requestInterstitial();  // a fresh object, loaded at once
}

// ---- rewarded video

void AdsIOS::initReward() {
  if (_rewardState != State::NONE) return;
  Logger::Log("AdsIOS.initReward none->inited");
  _rewardState = State::INITED;
  requestRewardBasedVideo();
}

void AdsIOS::requestRewardBasedVideo() {
  Logger::Log(std::string("<AdsIOS> requestRewardBasedVideo ") + StateName(_rewardState));
  if (_rewardState != State::INITED) return;
  _rewardState = State::REQUESTING;
  rewardBasedVideo = _network->Create(AdFormat::Rewarded, _units.reward);
  _network->Load(rewardBasedVideo);
}

bool AdsIOS::isRewardReady() { return rewardBasedVideo && _network->IsLoaded(rewardBasedVideo); }

void AdsIOS::showReward(AdsRewardCallback reward, AdsCloseCallback close) {
  gotReward = false;
  rewardCallback = std::move(reward);
  closeCallback = std::move(close);
  if (!isRewardReady()) {
    Logger::LogError("AdsIOS.showReward: nothing loaded; closed without reward");
    Utils::OnLaterFrame([this, life = _life.Token()] {
      if (life.expired()) return;
      take(rewardCallback, false);
      take(closeCallback, false);
    });
    return;
  }
  _videoOnScreen = rewardBasedVideo;
  _network->Show(rewardBasedVideo);
}

void AdsIOS::onReward(const AdEvent& e) {
  switch (e.kind) {
    case AdEventKind::Loaded: {
      Logger::Log("HandleRewardBasedVideoLoaded event received");
      _rewardState = State::LOADED;
      auto listeners = readyCallback;  // a listener may remove itself
      for (auto& [key, cb] : listeners)
        if (cb) cb();
      loaded(AdsKind::Reward, true);
      return;
    }
    case AdEventKind::FailedToLoad:
      Logger::Log("HandleRewardBasedVideoFailedToLoad event received with message: " + e.message);
      _network->Drop(std::exchange(rewardBasedVideo, 0));
      _rewardState = State::INITED;
      loaded(AdsKind::Reward, false);
      return;
    case AdEventKind::Opening: Logger::Log("HandleRewardBasedVideoOpened event received"); return;
    case AdEventKind::FailedToShow:
      // The network closes nothing it never showed: end the show as a close without reward.
      Logger::Log("HandleRewardOnAdFailedToShow event received");
      rewardClosed();
      return;
    case AdEventKind::Paid: Logger::Log("HandleRewardOnPaidEvent event received"); return;
    case AdEventKind::EarnedReward:
      Logger::LogFormat("HandleRewardOnUserEarnedReward event received for {0} {1}", e.amount, e.rewardType);
      if (e.object != rewardBasedVideo && !closeCallback) {
        // Never a grant after the game heard "no reward"; kept in the log to be seen.
        Logger::LogError("AdsIOS: the reward came after the video's close had been reported; not granted");
        return;
      }
      gotReward = true;
      take(rewardCallback, true);
      return;
    case AdEventKind::Closed:
      Logger::Log("HandleRewardBasedVideoClosed event received");
      rewardClosed();
      return;
    case AdEventKind::LeavingApplication: return;
  }
}

void AdsIOS::rewardClosed() {
  if (!rewardBasedVideo || rewardBasedVideo != _videoOnScreen) return;  // reported twice
  _network->Drop(std::exchange(rewardBasedVideo, 0));
  // A reward the network reports a moment after the close still counts.
  Utils::WaitingFor(kCloseGraceMs, [this, life = _life.Token()] {
    if (life.expired()) return;
    if (rewardCallback) {
      if (!gotReward) Logger::Log("AdsIOS: the video closed without a reward");
      take(rewardCallback, false);
    }
    take(closeCallback, gotReward);
  });
  _rewardState = State::INITED;
  requestRewardBasedVideo();
}

void AdsIOS::addRewardAdsListner(const void* key, RewardAdsReadyCallback cb) { readyCallback[key] = std::move(cb); }
void AdsIOS::removeRewardAdsListner(const void* key) { readyCallback.erase(key); }

// ---- banner (no screen uses it)

void AdsIOS::initBanner() {
  if (bannerView) return;
  Logger::Log("AdsIOS.initBanner");
  bannerView = _network->Create(AdFormat::Banner, _units.banner);
  _network->Hide(bannerView);
  _network->Load(bannerView);
}

void AdsIOS::showBanner() {
  if (bannerView) _network->Show(bannerView);
}

void AdsIOS::hideBanner() {
  if (bannerView) _network->Hide(bannerView);
}

void AdsIOS::onBanner(const AdEvent& e) {
  switch (e.kind) {
    case AdEventKind::Loaded: Logger::Log("HandleAdLoaded event received"); return;
    case AdEventKind::FailedToLoad:
      Logger::Log("HandleFailedToReceiveAd event received with message: " + e.message);
      return;
    case AdEventKind::Opening: Logger::Log("HandleAdOpened event received"); return;
    case AdEventKind::Closed: Logger::Log("HandleAdClosed event received"); return;
    case AdEventKind::Paid: Logger::Log("HandleOnPaidEvent event received"); return;
    default: return;
  }
}

// ---- events

void AdsIOS::loaded(AdsKind kind, bool ok) {
  if (_loadListener) _loadListener(kind, ok);
}

void AdsIOS::Pump() {
  for (const AdEvent& e : _events.Drain()) eng::SafeCall([&] { dispatch(e); }, "AdsIOS.Pump");
}

void AdsIOS::dispatch(const AdEvent& e) {
  if (!e.object) return;
  if (e.object == interstitial) return onInterstitial(e);
  if (e.object == rewardBasedVideo) return onReward(e);
  // The video just closed is dropped, yet its reward may still come.
  if (e.object == _videoOnScreen && e.kind == AdEventKind::EarnedReward) return onReward(e);
  if (e.object == bannerView) return onBanner(e);
  Logger::LogFormat("AdsIOS: an event for advert {0} no longer in use; ignored", e.object);
}
