#include "bot_ads.h"

namespace {
constexpr float kVideoSeconds = 0.5f;
constexpr float kLateSeconds = 0.2f;
}  // namespace

void BotAds::showInterstitial(InterstitialAdsCallback callback) {
  ++shows;
  _scheduler.After(kVideoSeconds, [callback] { if (callback) callback(true); }, eng::TimeKind::Unscaled);
}

bool BotAds::isRewardReady() {
  if (_notLoaded) return false;
  // A failed load is decided at the readiness question, as a network learns it.
  return true;
}

void BotAds::requestRewardBasedVideo() {
  if (!_notLoaded) return;
  _notLoaded = false;
  _scheduler.After(kVideoSeconds, [this] {
    auto copy = _listeners;
    for (auto& [key, cb] : copy) if (cb) cb();
  }, eng::TimeKind::Unscaled);
}

void BotAds::showReward(AdsRewardCallback reward, AdsCloseCallback close) {
  ++shows;
  auto report = [reward, close](bool earned) {
    if (reward) reward(earned);
    if (close) close(earned);
  };
  switch (_next()) {
    case AdOutcome::Earned:
      _scheduler.After(kVideoSeconds, [report] { report(true); }, eng::TimeKind::Unscaled);
      break;
    case AdOutcome::Skipped:
      _scheduler.After(kVideoSeconds / 2, [report] { report(false); }, eng::TimeKind::Unscaled);
      break;
    case AdOutcome::ShowFailed:
      _scheduler.After(0, [close] { if (close) close(false); }, eng::TimeKind::Unscaled);
      break;
    case AdOutcome::LoadFailed:
      // Shown although it could not load: fails like a show, and the next question
      // about readiness says no until a request has gone out.
      _notLoaded = true;
      _scheduler.After(0, [close] { if (close) close(false); }, eng::TimeKind::Unscaled);
      break;
    case AdOutcome::Late:
      _scheduler.After(kVideoSeconds, [close] { if (close) close(false); }, eng::TimeKind::Unscaled);
      _scheduler.After(kVideoSeconds + kLateSeconds, [reward] { if (reward) reward(true); }, eng::TimeKind::Unscaled);
      break;
    case AdOutcome::Never:
      ++pendingForever;
      break;
  }
}
