#pragma once
#include <cstdint>
#include <map>
#include <string>

// The editions this game ships as.
enum class AppType : std::int32_t {
  VUNO = 0,
  TESSARI = 1,
};

// Advertising unit identifiers ("publisher/unit"); empty when a format is not used.
struct AdsUnit {
  std::string banner;
  std::string inters;
  std::string reward;
};

// What the analytics service is started with: the store channel and the app key.
struct AnalysisUnit {
  std::string name;
  std::string ID;
};

struct AppInfo {
  AppType type = AppType::VUNO;
  std::string appName;
  std::string displayName;
  std::string identifier;
  std::string profile;
  AdsUnit adsIOS;
  AdsUnit adsAndroid;
  AnalysisUnit anaIOS;
  AnalysisUnit anaAndroid;
};

// The edition table. The names, identifiers and keys are release configuration
// compiled in from the build settings; which of them an edition uses is fixed here.
class Channel {
 public:
  static constexpr AppType appType = AppType::VUNO;

  // The advertising network's public test units; no game flow uses them.
  static const AdsUnit& ads_ios_test();
  static const AdsUnit& ads_android_test();
  static const std::map<AppType, AppInfo>& appInfoDict();
  // The record of this build's edition.
  static const AppInfo& appInfo();

  // The advertising request's test device (32 upper-case hex digits).
  static const std::string& testDeviceId();
  // The privacy policy page opened from the settings.
  static const std::string& privacyUrl();
};
