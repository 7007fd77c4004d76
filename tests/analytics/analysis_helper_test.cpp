#include "analytics/analysis_helper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/channel.h"
#include "platform/fake_platform.h"
#include "analytics/log_analytics_service.h"
#include "ground/log_capture.h"
#include "platform/platform_helper.h"

namespace {

struct RecordingService final : IAnalyticsService {
  std::vector<std::string>* calls;
  explicit RecordingService(std::vector<std::string>* out) : calls(out) {}
  void Start(const std::string& key, const std::string& channel) override {
    calls->push_back("start " + key + " " + channel);
  }
  void SetLogEnabled(bool on) override { calls->push_back(on ? "log on" : "log off"); }
  void LogEvent(const std::string& id) override { calls->push_back("event " + id); }
  void LogEvent(const std::string& id, const std::string& label) override {
    calls->push_back("event " + id + " " + label);
  }
  void LogEvent(const std::string& id, const Attributes& attributes) override {
    calls->push_back("event " + id + " " + std::to_string(attributes.size()));
  }
};

class AnalysisHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { AnalysisHelper::instance().UseService(std::make_unique<RecordingService>(&calls)); }
  void TearDown() override {
    AnalysisHelper::destroy();
    external::PlatformHelper::destroy();
  }
  void hostIsDebug(bool debug) {
    auto fake = std::make_unique<FakePlatform>();
    fake->debug = debug;
    external::PlatformHelper::instance().UsePlatform(std::move(fake));
  }
  std::vector<std::string> calls;
};

TEST_F(AnalysisHelperTest, InitStartsWithTheAndroidUnitOnEveryPlatform) {
  const AnalysisUnit& unit = Channel::appInfo().anaAndroid;
  const std::string start = "start " + unit.ID + " Google Play";
  struct Case {
    bool development;
    bool hostDebug;
    const char* log;
  };
  const Case cases[] = {{true, false, "log on"}, {false, true, "log on"}, {false, false, "log off"}};
  for (const auto& c : cases) {
    calls.clear();
    hostIsDebug(c.hostDebug);
    AnalysisHelper::instance().init(c.development);
    EXPECT_EQ(calls, (std::vector<std::string>{start, c.log}));
  }
}

TEST_F(AnalysisHelperTest, EventsAreForwardedUnchanged) {
  auto& helper = AnalysisHelper::instance();
  helper.logEvent("merge");
  helper.logEvent("merge", "2048");
  helper.logEvent("merge", {{"a", "1"}, {"b", "2"}});
  EXPECT_EQ(calls, (std::vector<std::string>{"event merge", "event merge 2048", "event merge 2"}));
}

TEST(LogAnalyticsService, EachEventIsALogLineAndTheKeyStaysOut) {
  LogCapture log;
  LogAnalyticsService service;
  service.Start("0123456789abcdef01234567", "Google Play");
  service.LogEvent("start");
  service.LogEvent("merge", "2048");
  service.LogEvent("shop", {{"item", "bomb"}, {"price", "200"}});
  ASSERT_EQ(log.lines.size(), 4u);
  EXPECT_EQ(log.lines[0].find("0123456789abcdef01234567"), std::string::npos);
  EXPECT_NE(log.lines[0].find("Google Play"), std::string::npos);
  EXPECT_EQ(log.lines[1], "Analytics event: start");
  EXPECT_EQ(log.lines[2], "Analytics event: merge label: 2048");
  EXPECT_EQ(log.lines[3], "Analytics event: shop attributes: item=bomb, price=200");
}

}  // namespace
