#include "ads/ads_default.h"

#include <utility>

#include "ground/logger.h"
#include "engine/waiting_for.h"

void AdsDefault::config() { Logger::Log("<AdsDefault> config"); }
void AdsDefault::initBanner() { Logger::Log("<AdsDefault> initBanner"); }
void AdsDefault::showBanner() { Logger::Log("<AdsDefault> showBanner"); }
void AdsDefault::hideBanner() { Logger::Log("<AdsDefault> hideBanner"); }
void AdsDefault::initInterstitial() { Logger::Log("<AdsDefault> initInterstitial"); }
void AdsDefault::requestInterstitial() { Logger::Log("<AdsDefault> requestInterstitial"); }
void AdsDefault::initReward() { Logger::Log("<AdsDefault> initReward"); }
void AdsDefault::requestRewardBasedVideo() { Logger::Log("<AdsDefault> requestRewardBasedVideo"); }

void AdsDefault::showInterstitial(InterstitialAdsCallback callback) {
  Logger::Log("<AdsDefault> showInterstitial");
  Utils::WaitingFor(kInterstitialMs, [callback = std::move(callback)] {
    if (callback) callback(true);
  });
}

void AdsDefault::showReward(AdsRewardCallback rewardCallback, AdsCloseCallback closeCallback) {
  Logger::Log("<AdsDefault> showReward");
  Utils::WaitingFor(kRewardMs, [rewardCallback = std::move(rewardCallback)] {
    if (rewardCallback) rewardCallback(true);
  });
  Utils::WaitingFor(kCloseMs, [closeCallback = std::move(closeCallback)] {
    if (closeCallback) closeCallback(true);
  });
}
