#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/world.h"
#include "ground/log_capture.h"
#include "ads/ad_event_queue.h"
#include "ads/ads_helper.h"
#include "ads/ads_ios.h"
#include "ads/desktop_ad_network.h"
#include "engine/waiting_for.h"

namespace {

// The whole desktop stack: facade, network provider, stand-in network, on a paused game.
struct DesktopAdsTest : ::testing::Test {
  eng::World world;
  LogCapture log;
  DesktopAdNetwork* net = nullptr;
  std::vector<std::string> heard;

  void SetUp() override {
    Utils::UseScheduler(&world.scheduler);
    AdsHelper::destroy();
    world.clock.SetTimeScale(0);  // adverts play while the game is paused
  }
  void TearDown() override {
    AdsHelper::destroy();
    Utils::UseScheduler(nullptr);
  }
  AdsHelper& start(DesktopAdsScript script = {}) {
    auto network = std::make_unique<DesktopAdNetwork>(world, script);
    net = network.get();
    AdsHelper& ads = AdsHelper::instance();
    ads.UseAds(std::make_unique<AdsIOS>(std::move(network), AdsUnit{}, std::string(32, '0'), world.OnUpdate));
    ads.config();
    ads.initInterstitial();
    ads.initReward();
    return ads;
  }
  void showVideo() {
    AdsHelper::instance().showReward([this](bool ok) { heard.push_back(ok ? "reward:1" : "reward:0"); },
                                     [this](bool ok) { heard.push_back(ok ? "close:1" : "close:0"); });
  }
  eng::Widget* placeholder() { return world.overlay.Root().Find(DesktopAdNetwork::kPlaceholderName); }
  void tap(glm::vec2 p) {
    world.touch.TouchDown(1, p);
    world.Frame(0.01f);
    world.touch.TouchUp(1, p);
    world.Frame(0.01f);
  }
};

TEST_F(DesktopAdsTest, AVideoLoadsAfterTheDelayCoversTheWindowAndEarnsAtTwoSeconds) {
  AdsHelper& ads = start();
  int ready = 0;
  eng::Subscription sub = ads.addRewardAdsListner([&] { ++ready; });
  world.Run(0.45f, 0.01f);
  EXPECT_FALSE(ads.isRewardReady());
  world.Run(0.1f, 0.01f);
  EXPECT_TRUE(ads.isRewardReady());
  EXPECT_EQ(ready, 1);

  showVideo();
  ASSERT_NE(placeholder(), nullptr);
  EXPECT_EQ(placeholder()->Find("title")->label->text, "Rewarded video (stand-in)");
  EXPECT_TRUE(world.overlay.IsOverUi(world.ScreenSize() * 0.5f));
  EXPECT_TRUE(ads.isShowing());
  world.Run(1.95f, 0.01f);
  EXPECT_TRUE(heard.empty());
  world.Run(0.1f, 0.01f);  // 2.05 s
  EXPECT_EQ(heard, std::vector<std::string>{"reward:1"});
  world.Run(0.9f, 0.01f);  // 2.95 s
  EXPECT_NE(placeholder(), nullptr);
  world.Run(0.3f, 0.01f);  // closed at 3 s, heard after the 200 ms grace
  EXPECT_EQ(heard, (std::vector<std::string>{"reward:1", "close:1"}));
  EXPECT_EQ(placeholder(), nullptr);
  EXPECT_FALSE(ads.isShowing());
  world.Run(0.6f, 0.01f);
  EXPECT_TRUE(ads.isRewardReady());  // the next video has loaded
}

TEST_F(DesktopAdsTest, AnInterstitialClosesAtOnePointTwoSeconds) {
  AdsHelper& ads = start();
  world.Run(0.6f, 0.01f);
  std::vector<bool> closed;  // whether it was on screen
  ads.showInterstitial([&](bool shown) { closed.push_back(shown); });
  ASSERT_NE(placeholder(), nullptr);
  EXPECT_EQ(placeholder()->Find("title")->label->text, "Interstitial (stand-in)");
  world.Run(1.15f, 0.01f);
  EXPECT_TRUE(closed.empty());
  world.Run(0.1f, 0.01f);
  EXPECT_EQ(closed, std::vector<bool>{true});
  EXPECT_EQ(placeholder(), nullptr);
}

// The close button or Escape before the reward time is a skip; after it, the reward stays.
TEST_F(DesktopAdsTest, ClosingByHandBeforeTheRewardIsASkip) {
  struct Case {
    const char* name;
    bool byKey;
    float closeAt;
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {"button at 1 s", false, 1.0f, {"reward:0", "close:0"}},
      {"Escape at 1 s", true, 1.0f, {"reward:0", "close:0"}},
      {"button at 2.5 s", false, 2.5f, {"reward:1", "close:1"}},
  };
  start();
  for (const Case& c : cases) {
    heard.clear();
    world.Run(0.6f, 0.01f);  // a video is loaded
    showVideo();
    world.Run(c.closeAt, 0.01f);
    if (c.byKey) {
      world.OnKey.Raise("Escape");
    } else {
      eng::Widget* close = placeholder()->Find("close");
      tap(world.overlay.ScreenRect(*close).Center());
    }
    world.Run(0.3f, 0.01f);
    EXPECT_EQ(heard, c.heard) << c.name;
    EXPECT_EQ(placeholder(), nullptr) << c.name;
  }
}

TEST_F(DesktopAdsTest, TheScriptDecidesHowLoadsAndShowsEnd) {
  DesktopAdsScript skip;
  skip.reward = DesktopAdsScript::Reward::Skip;
  DesktopAdsScript failShow;
  failShow.reward = DesktopAdsScript::Reward::FailShow;
  failShow.inters = DesktopAdsScript::Inters::FailShow;
  DesktopAdsScript late100, late500;
  late100.reward = late500.reward = DesktopAdsScript::Reward::Late;
  late100.lateRewardMs = 100;
  late500.lateRewardMs = 500;
  struct Case {
    const char* name;
    DesktopAdsScript script;
    float closedBy;  // seconds after the show
    std::vector<std::string> heard;
    bool covered;
  };
  const std::vector<Case> cases = {
      {"skip", skip, 1.3f, {"reward:0", "close:0"}, true},
      // Within the 200 ms after the close the reward still counts; later it is not granted.
      {"reward 100 ms after the close", late100, 3.4f, {"reward:1", "close:1"}, true},
      {"reward 500 ms after the close", late500, 3.7f, {"reward:0", "close:0"}, true},
      {"fail-show", failShow, 0.4f, {"reward:0", "close:0"}, false},  // last: its interstitial fails below
  };
  for (const Case& c : cases) {
    heard.clear();
    AdsHelper& ads = start(c.script);
    world.Run(0.6f, 0.01f);
    showVideo();
    EXPECT_EQ(placeholder() != nullptr, c.covered) << c.name;
    world.Run(c.closedBy, 0.01f);
    EXPECT_EQ(heard, c.heard) << c.name;
    EXPECT_FALSE(ads.isShowing()) << c.name;
  }
  std::vector<bool> closed;
  AdsHelper::instance().showInterstitial([&](bool shown) { closed.push_back(shown); });
  world.Run(0.1f, 0.01f);
  EXPECT_EQ(closed, std::vector<bool>{false});  // the interstitial failed to show too, and still completed, as not shown
}

TEST_F(DesktopAdsTest, AFailedFirstLoadIsRetriedAndTheVideoComes) {
  DesktopAdsScript script;
  script.rewardFailLoads = 1;
  AdsHelper& ads = start(script);
  int ready = 0;
  eng::Subscription sub = ads.addRewardAdsListner([&] { ++ready; });
  world.Run(3, 0.05f);
  EXPECT_FALSE(ads.isRewardReady());
  world.Run(3, 0.05f);  // retried 5 s after the failure, loaded 0.5 s later
  EXPECT_TRUE(ads.isRewardReady());
  EXPECT_EQ(ready, 1);
}

TEST_F(DesktopAdsTest, TheBannerIsALabelledStripShownAndHidden) {
  AdsHelper& ads = start();
  ads.initBanner();
  ads.showBanner();
  eng::Widget* banner = world.overlay.Root().Find("AdBanner");
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->ActiveSelf());
  ads.hideBanner();
  EXPECT_FALSE(banner->ActiveSelf());
}

// The network itself refuses what it cannot show, and says so on a later frame, so a
// provider that asks too early still hears exactly one failure.
TEST_F(DesktopAdsTest, AShowOfAnAdvertNotLoadedOrDroppedFailsOnALaterFrame) {
  struct Case {
    const char* name;
    AdFormat format;
    bool load;
    bool drop;
  };
  const std::vector<Case> cases = {
      {"interstitial not loaded", AdFormat::Interstitial, false, false},
      {"video not loaded", AdFormat::Rewarded, false, false},
      {"video dropped", AdFormat::Rewarded, true, true},
  };
  for (const Case& c : cases) {
    DesktopAdNetwork network(world, DesktopAdsScript{});
    AdEventQueue events;
    network.Attach(events);
    const AdObject o = network.Create(c.format, "unit");
    if (c.load) {
      network.Load(o);
      world.Run(0.6f, 0.01f);
      ASSERT_TRUE(network.IsLoaded(o)) << c.name;
      events.Drain();
    }
    if (c.drop) network.Drop(o);
    network.Show(o);
    EXPECT_TRUE(events.Drain().empty()) << c.name << ": not inside the show call";
    EXPECT_FALSE(network.IsCovering()) << c.name;
    world.Frame(0.01f);
    world.Frame(0.01f);
    const std::vector<AdEvent> heard = events.Drain();
    ASSERT_EQ(heard.size(), 1u) << c.name;
    EXPECT_EQ(heard[0].kind, AdEventKind::FailedToShow) << c.name;
    EXPECT_EQ(heard[0].object, o) << c.name;
    EXPECT_EQ(placeholder(), nullptr) << c.name;
  }
}

}  // namespace
