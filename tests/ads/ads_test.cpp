#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/world.h"
#include "ground/log_capture.h"
#include "ads/ads_default.h"
#include "ads/ads_helper.h"
#include "ads/load_backoff.h"
#include "ads/scripted_ads.h"
#include "engine/waiting_for.h"

namespace {

// What the game heard from one rewarded show, in order ("reward:1", "close:0", ...).
struct Heard {
  std::vector<std::string> calls;
  AdsRewardCallback Reward() {
    return [this](bool ok) { calls.push_back(std::string("reward:") + (ok ? "1" : "0")); };
  }
  AdsCloseCallback Close() {
    return [this](bool ok) { calls.push_back(std::string("close:") + (ok ? "1" : "0")); };
  }
};

struct AdsTest : ::testing::Test {
  eng::World world;
  LogCapture log;
  void SetUp() override {
    Utils::UseScheduler(&world.scheduler);
    AdsHelper::destroy();
  }
  void TearDown() override {
    AdsHelper::destroy();
    Utils::UseScheduler(nullptr);
  }
  ScriptedAds& scripted() {
    auto ads = std::make_unique<ScriptedAds>();
    ScriptedAds& ref = *ads;
    AdsHelper::instance().UseAds(std::move(ads));
    return ref;
  }
};

TEST_F(AdsTest, TheNoNetworkProviderWaitsOnRealTimeThenReportsSuccess) {
  auto& ads = AdsHelper::instance();
  EXPECT_TRUE(ads.isRewardReady());
  EXPECT_TRUE(ads.isInterstitialReady());
  world.clock.SetTimeScale(0);  // adverts play while the game is paused
  Heard heard;
  ads.showReward(heard.Reward(), heard.Close());
  int interstitials = 0;
  world.Run(0.5f, 0.01f);
  EXPECT_TRUE(ads.isShowing());

  world.Run(1.49f, 0.01f);  // 1.99 s
  EXPECT_TRUE(heard.calls.empty());
  world.Run(0.02f, 0.01f);  // 2.01 s
  EXPECT_EQ(heard.calls, std::vector<std::string>{"reward:1"});
  world.Run(0.98f, 0.01f);  // 2.99 s
  EXPECT_EQ(heard.calls.size(), 1u);
  world.Run(0.02f, 0.01f);  // 3.01 s
  EXPECT_EQ(heard.calls, (std::vector<std::string>{"reward:1", "close:1"}));
  EXPECT_FALSE(ads.isShowing());

  ads.showInterstitial([&](bool) { ++interstitials; });
  world.Run(1.19f, 0.01f);
  EXPECT_EQ(interstitials, 0);
  world.Run(0.02f, 0.01f);
  EXPECT_EQ(interstitials, 1);
  world.Run(5, 0.1f);
  EXPECT_EQ(interstitials, 1);
  EXPECT_EQ(heard.calls.size(), 2u);
  bool logged = false;
  for (const auto& line : log.lines) logged |= line == "<AdsDefault> showReward";
  EXPECT_TRUE(logged);
}

TEST_F(AdsTest, ASecondShowWhileOneRunsClosesWithoutRewardOnALaterFrame) {
  auto& ads = AdsHelper::instance();
  Heard first, second;
  ads.showReward(first.Reward(), first.Close());
  ads.showReward(second.Reward(), second.Close());
  int interstitials = 0;
  ads.showInterstitial([&](bool) { ++interstitials; });
  EXPECT_TRUE(second.calls.empty());  // never inside the call
  EXPECT_EQ(interstitials, 0);
  world.Run(0.05f, 0.01f);
  EXPECT_EQ(second.calls, (std::vector<std::string>{"reward:0", "close:0"}));
  EXPECT_EQ(interstitials, 1);
  EXPECT_TRUE(ads.isShowing());  // the first still runs

  world.Run(3.1f, 0.05f);
  EXPECT_EQ(first.calls, (std::vector<std::string>{"reward:1", "close:1"}));
  EXPECT_EQ(second.calls.size(), 2u);
  EXPECT_EQ(interstitials, 1);
}

// Whatever a network reports, the game hears one reward call then one close call.
TEST_F(AdsTest, EveryShowEndsInExactlyOneCompletionInOrder) {
  struct Case {
    const char* name;
    std::vector<std::string> events;  // "earn", "skip" (reward false), "close1", "close0"
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {"earned then closed", {"earn", "close1"}, {"reward:1", "close:1"}},
      {"closed before any reward", {"close0"}, {"reward:0", "close:0"}},
      {"reward after the close is too late", {"close0", "earn"}, {"reward:0", "close:0"}},
      {"reported twice", {"earn", "earn", "close1", "close1", "close0"}, {"reward:1", "close:1"}},
      {"earned but the close says no", {"earn", "close0"}, {"reward:1", "close:1"}},
      {"refused reward, then a close that says yes", {"skip", "close1"}, {"reward:0", "close:0"}},
  };
  for (const Case& c : cases) {
    ScriptedAds& net = scripted();
    Heard heard;
    AdsHelper::instance().showReward(heard.Reward(), heard.Close());
    for (const auto& e : c.events) {
      if (e == "earn") net.Earn(true);
      if (e == "skip") net.Earn(false);
      if (e == "close1") net.Close(true);
      if (e == "close0") net.Close(false);
    }
    EXPECT_EQ(heard.calls, c.heard) << c.name;
    EXPECT_FALSE(AdsHelper::instance().isShowing()) << c.name;
  }
}

// A show that cannot run (nothing loaded, or the provider fails it before its call has
// returned) completes once, without reward, on a later frame; until then it counts as
// the show in flight.
TEST_F(AdsTest, AShowThatCannotRunClosesOnceOnALaterFrame) {
  for (const bool failInside : {false, true}) {
    ScriptedAds& net = scripted();
    net.rewardReady = failInside;
    net.interstitialReady = failInside;
    net.failShow = failInside;
    Heard heard;
    int interstitials = 0;
    AdsHelper::instance().showReward(heard.Reward(), heard.Close());
    EXPECT_TRUE(heard.calls.empty()) << failInside;
    EXPECT_TRUE(AdsHelper::instance().isShowing()) << failInside;
    world.Frame(0.01f);
    world.Frame(0.01f);
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"reward:0", "close:0"})) << failInside;
    EXPECT_FALSE(AdsHelper::instance().isShowing()) << failInside;

    AdsHelper::instance().showInterstitial([&](bool) { ++interstitials; });
    EXPECT_EQ(interstitials, 0) << failInside;
    world.Run(0.1f, 0.01f);
    EXPECT_EQ(interstitials, 1) << failInside;
    EXPECT_EQ(heard.calls.size(), 2u) << failInside;
    EXPECT_EQ(net.rewardShows + net.interstitialShows, failInside ? 2 : 0) << failInside;
  }
}

// A network that never reports leaves the show to the watchdog: at the bound of frame
// time (counted while the game is paused too) it closes once without reward, and the
// network's word after that is ignored; a report before the bound is the real one.
TEST_F(AdsTest, AShowThatNeverCompletesClosesOnceAtTheBound) {
  struct Case {
    const char* name;
    float reportAt;  // seconds after the show; < 0: never
    bool earned;
    std::vector<std::string> heard;
    bool givenUp;
  };
  const float bound = AdsHelper::kShowBoundMs / 1000.0f;
  const std::vector<Case> cases = {
      {"silent", -1, true, {"reward:0", "close:0"}, true},
      {"earned just before the bound", bound - 0.1f, true, {"reward:1", "close:1"}, false},
      {"earned after the bound", bound + 0.1f, true, {"reward:0", "close:0"}, true},
      {"closed after the bound", bound + 0.1f, false, {"reward:0", "close:0"}, true},
  };
  for (const bool interstitial : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (interstitial ? ", interstitial" : ", rewarded"));
      ScriptedAds& net = scripted();
      log.lines.clear();
      world.clock.SetTimeScale(0);
      Heard heard;
      auto& ads = AdsHelper::instance();
      if (interstitial) {
        ads.showInterstitial([&](bool shown) { heard.calls.push_back(shown ? "close:1" : "close:0"); });
        heard.calls.push_back("reward:0");  // an interstitial has no reward to hear
      } else {
        ads.showReward(heard.Reward(), heard.Close());
      }
      const std::size_t before = heard.calls.size();
      auto report = [&] {
        if (interstitial) return net.CloseInterstitial();
        if (c.earned) net.Earn(true);
        net.Close(c.earned);
      };
      world.Frame(bound - 0.2f);
      EXPECT_EQ(heard.calls.size(), before) << "still running short of the bound";
      EXPECT_TRUE(ads.isShowing());
      if (c.reportAt >= 0 && c.reportAt < bound) report();
      world.Frame(0.3f);  // past the bound
      if (c.reportAt >= bound) report();
      world.Frame(0.1f);
      if (!interstitial || c.givenUp) EXPECT_EQ(heard.calls, c.heard);
      EXPECT_EQ(heard.calls.size(), 2u);
      EXPECT_FALSE(ads.isShowing());
      int errors = 0;
      for (const auto& line : log.lines) errors += line.find("has not completed after") != std::string::npos;
      EXPECT_EQ(errors, c.givenUp ? 1 : 0);
      world.clock.SetTimeScale(1);
    }
  }
}

TEST_F(AdsTest, AShowCutShortByANewProviderOrTheFacadeGoingClosesOnce) {
  scripted();
  Heard cut;
  AdsHelper::instance().showReward(cut.Reward(), cut.Close());
  auto keep = std::make_unique<ScriptedAds>();
  AdsHelper::instance().UseAds(std::move(keep));
  EXPECT_EQ(cut.calls, (std::vector<std::string>{"reward:0", "close:0"}));
  EXPECT_FALSE(AdsHelper::instance().isShowing());

  // The facade going mid-show: the game still hears once, and the provider's late
  // report (the no-network waits still run) reaches nothing freed.
  AdsHelper::instance().UseAds(std::make_unique<AdsDefault>());
  Heard gone;
  AdsHelper::instance().showReward(gone.Reward(), gone.Close());
  AdsHelper::destroy();
  EXPECT_EQ(gone.calls, (std::vector<std::string>{"reward:0", "close:0"}));
  world.Run(3.5f, 0.05f);
  EXPECT_EQ(gone.calls.size(), 2u);
}

TEST_F(AdsTest, ReadinessReachesOnlyLiveSubscriptions) {
  ScriptedAds& net = scripted();
  auto& ads = AdsHelper::instance();
  const std::size_t baseline = ads.rewardListenerCountForTests();
  int a = 0, b = 0;
  {
    eng::Subscription first = ads.addRewardAdsListner([&] { ++a; });
    eng::Subscription second = ads.addRewardAdsListner([&] { ++b; });
    net.BecomeReady();
    ads.removeRewardAdsListner(second);
    net.BecomeReady();
  }
  net.BecomeReady();  // both listeners are gone
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(ads.rewardListenerCountForTests(), baseline);
}

TEST(LoadBackoffTest, DoublesFromFiveSecondsToAMinuteAndStartsAgainAfterASuccess) {
  LoadBackoff backoff;
  std::vector<int> waits;
  for (int i = 0; i < 6; ++i) waits.push_back(backoff.Next());
  EXPECT_EQ(waits, (std::vector<int>{5000, 10000, 20000, 40000, 60000, 60000}));
  backoff.Reset();
  EXPECT_EQ(backoff.Next(), 5000);
}

// A failed load is tried again after the back-off, one retry at a time, and not at all
// once a video is there.
TEST_F(AdsTest, AFailedLoadIsTriedAgainAfterTheBackOff) {
  ScriptedAds& net = scripted();
  net.FailLoad(AdsKind::Reward);
  net.FailLoad(AdsKind::Reward);  // reported twice: still one retry
  world.Run(4.9f, 0.1f);
  EXPECT_EQ(net.rewardRequests, 0);
  world.Run(0.2f, 0.1f);
  EXPECT_EQ(net.rewardRequests, 1);
  net.FailLoad(AdsKind::Reward);  // the retry failed too: 10 s now
  world.Run(9.8f, 0.1f);
  EXPECT_EQ(net.rewardRequests, 1);
  world.Run(0.3f, 0.1f);
  EXPECT_EQ(net.rewardRequests, 2);

  net.BecomeReady();  // a success starts the back-off again at 5 s
  net.FailLoad(AdsKind::Reward);
  net.BecomeReady();  // loaded by another request before the retry is due
  world.Run(5.2f, 0.1f);
  EXPECT_EQ(net.rewardRequests, 2);

  net.FailLoad(AdsKind::Interstitial);
  world.Run(5.2f, 0.1f);
  EXPECT_EQ(net.interstitialRequests, 1);
}

TEST_F(AdsTest, ADialogWithAVideoButtonAsksForAVideoOnlyWhenNoneIsReady) {
  ScriptedAds& net = scripted();
  AdsHelper::instance().RequestRewardIfNotReady();
  EXPECT_EQ(net.rewardRequests, 0);
  net.rewardReady = false;
  AdsHelper::instance().RequestRewardIfNotReady();
  EXPECT_EQ(net.rewardRequests, 1);
}

}  // namespace
