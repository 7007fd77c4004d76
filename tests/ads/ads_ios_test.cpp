#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/world.h"
#include "ground/log_capture.h"
#include "ads/ads_helper.h"
#include "ads/ads_ios.h"
#include "ads/scripted_ad_network.h"
#include "ads/threaded_ad_network.h"
#include "engine/waiting_for.h"

namespace {

using State = AdsIOS::State;
constexpr auto kVideo = AdFormat::Rewarded;
constexpr auto kInters = AdFormat::Interstitial;

struct AdsIOSTest : ::testing::Test {
  eng::World world;
  LogCapture log;
  ScriptedAdNetwork* net = nullptr;
  std::unique_ptr<AdsIOS> ads;
  std::vector<std::string> heard;

  void SetUp() override {
    Utils::UseScheduler(&world.scheduler);
    auto owned = std::make_unique<ScriptedAdNetwork>();
    net = owned.get();
    ads = std::make_unique<AdsIOS>(std::move(owned), AdsUnit{"u/banner", "u/inters", "u/reward"},
                                   std::string(32, 'A'), world.OnUpdate);
  }
  void TearDown() override {
    ads.reset();
    Utils::UseScheduler(nullptr);
  }
  void frame() { world.Frame(0.01f); }
  void showVideo() {
    ads->showReward([this](bool ok) { heard.push_back(ok ? "reward:1" : "reward:0"); },
                    [this](bool ok) { heard.push_back(ok ? "close:1" : "close:0"); });
  }
  void loadVideo() {
    ads->initReward();
    net->Loaded(kVideo);
    frame();
  }
  bool logged(const std::string& line) const {
    for (const auto& l : log.lines)
      if (l.find(line) != std::string::npos) return true;
    return false;
  }
};

TEST_F(AdsIOSTest, AVideoLoadsIsShownAndTheNextOneLoadsAtOnce) {
  int ready = 0;
  ads->addRewardAdsListner(this, [&] { ++ready; });
  ads->initReward();
  EXPECT_EQ(ads->rewardState(), State::REQUESTING);
  ASSERT_EQ(net->Count(kVideo), 1);
  EXPECT_EQ(net->objects.at(net->Latest(kVideo)).unit, "u/reward");
  EXPECT_TRUE(logged("<AdsIOS> requestRewardBasedVideo INITED"));

  net->Loaded(kVideo);
  EXPECT_EQ(ready, 0);  // events wait for the frame
  frame();
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(ads->rewardState(), State::LOADED);
  EXPECT_TRUE(ads->isRewardReady());

  const AdObject shown = net->Latest(kVideo);
  showVideo();
  EXPECT_EQ(net->objects.at(shown).shows, 1);
  net->Post(kVideo, AdEventKind::Closed);
  frame();
  EXPECT_TRUE(net->objects.at(shown).dropped);
  EXPECT_EQ(ads->rewardState(), State::REQUESTING);  // a new object, loading
  EXPECT_EQ(net->Count(kVideo), 2);
  EXPECT_FALSE(ads->isRewardReady());

  ads->removeRewardAdsListner(this);
  net->Loaded(kVideo);
  frame();
  EXPECT_EQ(ready, 1);
}

// The game hears the reward callback once, then the close callback, whatever the
// network reports, with a reward that trails the close by less than 200 ms still granted.
TEST_F(AdsIOSTest, EveryWayAVideoEndsGivesOneRewardThenOneClose) {
  struct Step {
    AdEventKind kind;
    float waitAfter;  // seconds
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> heard;
  };
  const auto earn = AdEventKind::EarnedReward, close = AdEventKind::Closed, fail = AdEventKind::FailedToShow;
  const std::vector<Case> cases = {
      {"earned then closed", {{earn, 0}, {close, 0}}, {"reward:1", "close:1"}},
      {"closed unearned", {{close, 0}}, {"reward:0", "close:0"}},
      {"reward 100 ms after the close", {{close, 0.1f}, {earn, 0}}, {"reward:1", "close:1"}},
      {"reward 300 ms after the close", {{close, 0.3f}, {earn, 0}}, {"reward:0", "close:0"}},
      {"failed to show", {{fail, 0}}, {"reward:0", "close:0"}},
      {"failed to show, then closed", {{fail, 0}, {close, 0}}, {"reward:0", "close:0"}},
      {"closed twice", {{earn, 0}, {close, 0.05f}, {close, 0}}, {"reward:1", "close:1"}},
  };
  for (const Case& c : cases) {
    heard.clear();
    loadVideo();
    const AdObject video = net->Latest(kVideo);
    showVideo();
    for (const Step& s : c.steps) {
      net->Post(video, s.kind);
      frame();
      world.Run(s.waitAfter, 0.01f);
    }
    world.Run(0.3f, 0.01f);
    EXPECT_EQ(heard, c.heard) << c.name;
    // Ready for the next round: the provider loads the next video by itself.
    EXPECT_EQ(ads->rewardState(), State::REQUESTING) << c.name;
    net->Loaded(kVideo);
    frame();
  }
  EXPECT_TRUE(logged("the reward came after the video's close"));
}

TEST_F(AdsIOSTest, TwoRequestsWhileALoadRunsStartOneLoad) {
  ads->requestInterstitial();  // from NONE: creates and loads
  ads->requestInterstitial();
  EXPECT_EQ(ads->interState(), State::REQUESTING);
  EXPECT_EQ(net->Count(kInters), 1);
  EXPECT_EQ(net->Loads(kInters), 1);
  ads->requestRewardBasedVideo();  // NONE: the video waits for initReward
  ads->initReward();
  ads->requestRewardBasedVideo();
  EXPECT_EQ(net->Loads(kVideo), 1);
}

TEST_F(AdsIOSTest, AnInterstitialClosedOrFailedCompletesOnceAndAFreshOneLoads) {
  for (const AdEventKind end : {AdEventKind::Closed, AdEventKind::FailedToShow}) {
    ads->initInterstitial();
    net->Loaded(kInters);
    frame();
    ASSERT_TRUE(ads->isInterstitialReady());
    const AdObject shown = net->Latest(kInters);
    std::vector<bool> closed;  // whether it was on screen, at each close
    ads->showInterstitial([&](bool onScreen) { closed.push_back(onScreen); });
    net->Post(shown, end);
    net->Post(shown, AdEventKind::Closed);  // a second report changes nothing
    frame();
    EXPECT_EQ(closed, std::vector<bool>{end == AdEventKind::Closed});
    EXPECT_TRUE(net->objects.at(shown).dropped);
    EXPECT_NE(net->Latest(kInters), shown);
    EXPECT_EQ(ads->interState(), State::REQUESTING);
    net->Loaded(kInters);
    frame();
  }
}

TEST_F(AdsIOSTest, AFailedLoadIsNotReadyUntilTheNextRequestHasLoaded) {
  std::vector<std::string> loads;
  ads->setLoadListener([&](AdsKind kind, bool ok) {
    loads.push_back(std::string(kind == AdsKind::Reward ? "video:" : "inters:") + (ok ? "1" : "0"));
  });
  ads->initReward();
  ads->initInterstitial();
  net->FailLoad(kVideo);
  net->FailLoad(kInters);
  frame();
  EXPECT_EQ(ads->rewardState(), State::INITED);
  EXPECT_EQ(ads->interState(), State::INITED);
  EXPECT_FALSE(ads->isRewardReady());
  EXPECT_TRUE(net->objects.at(net->Latest(kVideo)).dropped);
  world.Run(10, 0.1f);
  EXPECT_EQ(net->Loads(kVideo), 1);  // the provider itself never retries

  ads->requestRewardBasedVideo();
  EXPECT_FALSE(ads->isRewardReady());
  net->Loaded(kVideo);
  frame();
  EXPECT_TRUE(ads->isRewardReady());
  EXPECT_EQ(loads, (std::vector<std::string>{"video:0", "inters:0", "video:1"}));
}

TEST_F(AdsIOSTest, ShowingWithNothingLoadedClosesOnALaterFrame) {
  std::vector<bool> closed;
  showVideo();
  ads->showInterstitial([&](bool shown) { closed.push_back(shown); });
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(closed.empty());
  world.Run(0.05f, 0.01f);
  EXPECT_EQ(heard, (std::vector<std::string>{"reward:0", "close:0"}));
  EXPECT_EQ(closed, std::vector<bool>{false});
}

// The network reports on its own thread; the game hears it on the main thread, in the
// order posted, at the next frame.
TEST_F(AdsIOSTest, EventsFromAnotherThreadReachTheGameOnTheFrame) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "starts a thread, and the browser build has none";
#endif
  ads->initReward();
  const AdObject video = net->Latest(kVideo);
  net->objects.at(video).loaded = true;
  std::thread::id heardOn;
  ads->addRewardAdsListner(this, [&] { heardOn = std::this_thread::get_id(); });
  std::thread network([&] {
    for (int i = 0; i < 500; ++i) net->Post(video, AdEventKind::Paid);
    net->Post(video, AdEventKind::Loaded);
  });
  network.join();
  EXPECT_EQ(ads->rewardState(), State::REQUESTING);
  frame();
  EXPECT_EQ(ads->rewardState(), State::LOADED);
  EXPECT_EQ(heardOn, std::this_thread::get_id());
}

// A network that reports from its own thread while the provider is torn down (its
// goodbye, and a load's answer still queued) posts into a queue that still lives.
TEST(AdsIOSTeardown, ANetworkReportingFromItsThreadDuringTeardownReachesALiveQueue) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "starts a thread, and the browser build has none";
#endif
  eng::World world;
  Utils::UseScheduler(&world.scheduler);
  std::atomic<int> posted{0};
  auto owned = std::make_unique<ThreadedAdNetwork>(posted);
  ThreadedAdNetwork* net = owned.get();
  auto ads = std::make_unique<AdsIOS>(std::move(owned), AdsUnit{"u/banner", "u/inters", "u/reward"},
                                      std::string(32, 'A'), world.OnUpdate);
  ads->initReward();
  ads->initInterstitial();
  net->Flush();  // both answers wait in the provider's queue: no frame has drained it
  ads.reset();
  EXPECT_EQ(posted.load(), 3);
  Utils::UseScheduler(nullptr);
}

TEST_F(AdsIOSTest, ConfigStartsTheNetworkOnceWithAWellFormedTestDevice) {
  ads->config();
  ads->config();
  ASSERT_EQ(net->starts.size(), 1u);
  EXPECT_EQ(net->starts[0], std::vector<std::string>{std::string(32, 'A')});
  EXPECT_TRUE(ads->isConfigured());

  auto owned = std::make_unique<ScriptedAdNetwork>();
  ScriptedAdNetwork& other = *owned;
  AdsIOS bad(std::move(owned), {}, "not-a-device", world.OnUpdate);
  bad.config();
  ASSERT_EQ(other.starts.size(), 1u);
  EXPECT_TRUE(other.starts[0].empty());
}

TEST_F(AdsIOSTest, EventsOfDroppedObjectsAndBannersOnlyLog) {
  ads->initBanner();
  const AdObject banner = net->Latest(AdFormat::Banner);
  EXPECT_EQ(net->objects.at(banner).unit, "u/banner");
  EXPECT_EQ(net->objects.at(banner).loads, 1);
  ads->showBanner();
  EXPECT_TRUE(net->objects.at(banner).visible);
  ads->hideBanner();
  EXPECT_FALSE(net->objects.at(banner).visible);
  net->Post(banner, AdEventKind::Loaded);
  net->Post(999, AdEventKind::Loaded);
  frame();
  EXPECT_TRUE(logged("HandleAdLoaded event received"));
  EXPECT_TRUE(logged("no longer in use"));
  EXPECT_EQ(ads->rewardState(), State::NONE);
}

// Over the facade: a failed video load is tried again after 5 s and the dialogs hear
// the video become ready.
TEST_F(AdsIOSTest, TheFacadeRetriesAFailedLoadOfTheNetwork) {
  AdsHelper::destroy();
  AdsHelper::instance().UseAds(std::move(ads));
  AdsHelper& helper = AdsHelper::instance();
  int ready = 0;
  eng::Subscription sub = helper.addRewardAdsListner([&] { ++ready; });
  helper.initReward();
  net->FailLoad(kVideo);
  frame();
  EXPECT_FALSE(helper.isRewardReady());
  world.Run(5.1f, 0.1f);
  EXPECT_EQ(net->Loads(kVideo), 2);
  net->Loaded(kVideo);
  frame();
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(helper.isRewardReady());
  AdsHelper::destroy();
}

}  // namespace
