#include "platform/channel.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

bool matches(const std::string& text, const char* pattern) { return std::regex_match(text, std::regex(pattern)); }

constexpr const char* ADS_UNIT = "[^/\\s]+/[^/\\s]+";
constexpr const char* ANALYTICS_KEY = "[0-9a-f]{24}";

TEST(Channel, ThisBuildIsVuno) {
  EXPECT_EQ(Channel::appType, AppType::VUNO);
  EXPECT_EQ(Channel::appInfo().type, AppType::VUNO);
  EXPECT_EQ(&Channel::appInfo(), &Channel::appInfoDict().at(AppType::VUNO));
  EXPECT_EQ(Channel::appInfoDict().size(), 2u);
}

// Which entries each edition sets; a release whose settings break the formats the
// advertising and analytics kits expect fails here rather than on a phone.
TEST(Channel, EditionTableSetsTheRightEntries) {
  const AppInfo& vuno = Channel::appInfoDict().at(AppType::VUNO);
  const AppInfo& tessari = Channel::appInfoDict().at(AppType::TESSARI);
  EXPECT_EQ(vuno.profile, "vuno_dev");
  EXPECT_EQ(tessari.profile, "tessari_dev");
  for (const AppInfo* info : {&vuno, &tessari}) {
    EXPECT_FALSE(info->appName.empty());
    EXPECT_FALSE(info->displayName.empty());
    EXPECT_TRUE(matches(info->identifier, "[A-Za-z0-9_]+(\\.[A-Za-z0-9_]+)+")) << info->identifier;
    EXPECT_EQ(info->adsIOS.banner, "");
    EXPECT_TRUE(matches(info->adsIOS.inters, ADS_UNIT));
    EXPECT_TRUE(matches(info->adsIOS.reward, ADS_UNIT));
    EXPECT_EQ(info->anaIOS.name, "App Store");
    EXPECT_TRUE(matches(info->anaIOS.ID, ANALYTICS_KEY));
    EXPECT_EQ(info->anaAndroid.name, "Google Play");
  }
  EXPECT_EQ(vuno.adsAndroid.banner, "");
  EXPECT_TRUE(matches(vuno.adsAndroid.inters, ADS_UNIT));
  EXPECT_TRUE(matches(vuno.adsAndroid.reward, ADS_UNIT));
  EXPECT_TRUE(matches(vuno.anaAndroid.ID, ANALYTICS_KEY));
  EXPECT_EQ(tessari.adsAndroid.banner + tessari.adsAndroid.inters + tessari.adsAndroid.reward, "");
  EXPECT_EQ(tessari.anaAndroid.ID, "");
}

TEST(Channel, TestUnitsDeviceAndPrivacyPage) {
  for (const AdsUnit* units : {&Channel::ads_ios_test(), &Channel::ads_android_test()}) {
    EXPECT_TRUE(matches(units->banner, ADS_UNIT));
    EXPECT_TRUE(matches(units->inters, ADS_UNIT));
    EXPECT_TRUE(matches(units->reward, ADS_UNIT));
  }
  EXPECT_TRUE(matches(Channel::testDeviceId(), "[0-9A-F]{32}"));
  EXPECT_TRUE(matches(Channel::privacyUrl(), "https://\\S+"));
}

}  // namespace
