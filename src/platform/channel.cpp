#include "platform/channel.h"

#include "platform/build_config.h"

namespace {

namespace cfg = build_config;

constexpr const char* APP_STORE = "App Store";
constexpr const char* GOOGLE_PLAY = "Google Play";

AppInfo vuno() {
  return AppInfo{
      .type = AppType::VUNO,
      .appName = std::string(cfg::vunoAppName),
      .displayName = std::string(cfg::vunoDisplayName),
      .identifier = std::string(cfg::vunoIdentifier),
      .profile = "vuno_dev",
      .adsIOS = {"", std::string(cfg::vunoIosInters), std::string(cfg::vunoIosReward)},
      .adsAndroid = {"", std::string(cfg::vunoAndroidInters), std::string(cfg::vunoAndroidReward)},
      .anaIOS = {APP_STORE, std::string(cfg::vunoIosAnalyticsKey)},
      .anaAndroid = {GOOGLE_PLAY, std::string(cfg::vunoAndroidAnalyticsKey)},
  };
}

// This edition has no Android advertising and no Android analytics key.
AppInfo tessari() {
  return AppInfo{
      .type = AppType::TESSARI,
      .appName = std::string(cfg::tessariAppName),
      .displayName = std::string(cfg::tessariDisplayName),
      .identifier = std::string(cfg::tessariIdentifier),
      .profile = "tessari_dev",
      .adsIOS = {"", std::string(cfg::tessariIosInters), std::string(cfg::tessariIosReward)},
      .adsAndroid = {},
      .anaIOS = {APP_STORE, std::string(cfg::tessariIosAnalyticsKey)},
      .anaAndroid = {GOOGLE_PLAY, ""},
  };
}

}  // namespace

const AdsUnit& Channel::ads_ios_test() {
  static const AdsUnit units{std::string(cfg::adsIosTestBanner), std::string(cfg::adsIosTestInters),
                             std::string(cfg::adsIosTestReward)};
  return units;
}

const AdsUnit& Channel::ads_android_test() {
  static const AdsUnit units{std::string(cfg::adsAndroidTestBanner), std::string(cfg::adsAndroidTestInters),
                             std::string(cfg::adsAndroidTestReward)};
  return units;
}

const std::map<AppType, AppInfo>& Channel::appInfoDict() {
  static const std::map<AppType, AppInfo> dict{{AppType::VUNO, vuno()}, {AppType::TESSARI, tessari()}};
  return dict;
}

const AppInfo& Channel::appInfo() { return appInfoDict().at(appType); }

const std::string& Channel::testDeviceId() {
  static const std::string id(cfg::adsTestDeviceId);
  return id;
}

const std::string& Channel::privacyUrl() {
  static const std::string url(cfg::privacyUrl);
  return url;
}
