#include <gtest/gtest.h>

#include "debug/test.h"
#include "engine/world.h"
#include "game/game_root.h"
#include "ads/ads_helper.h"
#include "ads/ads_ios.h"
#include "platform/build_config.h"
#include "platform/fake_platform.h"
#include "platform/platform_helper.h"
#include "ui/debug_switch.h"
#include "sound/sound_mgr.h"
#include "engine/waiting_for.h"

namespace {

// With the real desktop host the switches follow the build option: a Release build
// (MERGEWALL_DEBUG_FEATURES AUTO or OFF) has no switch on at all.
TEST(GameRoot, TheSwitchesFollowTheBuildOptionOnTheDesktopHost) {
  eng::World world;
  external::PlatformHelper::destroy();
  game::WireServices(world);
  EXPECT_EQ(::Test::isOn(), build_config::debugFeatures);
  EXPECT_EQ(::Test::testRunning(TestID::AdsOff), build_config::debugFeatures);
  game::Teardown(world);
  ::Test::UseDebugFlag({});
}

// A host that says "debug" turns nothing on in a release build: it has no switches.
TEST(GameRoot, AReleaseBuildHasNoSwitchWhateverTheHostSays) {
  eng::World world;
  external::PlatformHelper::destroy();
  auto host = std::make_unique<FakePlatform>();
  host->debug = true;
  external::PlatformHelper::instance().UsePlatform(std::move(host));
  game::WireServices(world);
  EXPECT_EQ(::Test::isOn(), build_config::debugFeatures);
  EXPECT_EQ(DebugSwitchOn(TestID::AdsOff), build_config::debugFeatures);
  EXPECT_EQ(DebugLevel(), nullptr);
  game::Teardown(world);
  external::PlatformHelper::destroy();
  ::Test::UseDebugFlag({});
}

// A screen's objects may still use the services while they go; once the teardown is
// over no service points into the world any more.
TEST(GameRoot, TeardownTakesTheScreensBeforeTheServicesTheyUse) {
  struct Seen {
    bool sound = false, scheduler = false;
  } seen;
  struct Stage : eng::Screen {
    Stage(eng::World& w, Seen& s) : eng::Screen(w), seen(s) {}
    ~Stage() override {
      seen.sound = SoundMgr::instance() != nullptr;
      seen.scheduler = Utils::CurrentScheduler() == &world.scheduler;
    }
    Seen& seen;
  };
  eng::World world;
  game::WireServices(world);
  SoundMgr::Create(world.Audio());
  world.screens.Register("Stage", [&seen](eng::World& w) { return std::make_unique<Stage>(w, seen); });
  world.screens.Load("Stage");
  world.Frame(0.01f);
  ASSERT_NE(world.screens.Current(), nullptr);
  game::Teardown(world);
  EXPECT_TRUE(seen.sound);
  EXPECT_TRUE(seen.scheduler);
  EXPECT_EQ(world.screens.Current(), nullptr);
  EXPECT_EQ(SoundMgr::instance(), nullptr);
  EXPECT_EQ(Utils::CurrentScheduler(), nullptr);
  ::Test::UseDebugFlag({});
}

// --ads puts the stand-in in with adverts on and loading; the teardown drops it while
// the world it draws on is whole, and a later facade starts fresh.
TEST(GameRoot, TheAdsOptionTurnsAdvertsOnThroughTheStandIn) {
  {
    eng::World world;
    DesktopAdsScript script;
    script.loadSeconds = 0.1;
    game::WireServices(world, script);
    EXPECT_FALSE(::Test::testRunning(TestID::AdsOff));
    AdsHelper& ads = AdsHelper::instance();
    ASSERT_NE(dynamic_cast<AdsIOS*>(&ads.providerForTests()), nullptr);
    world.Run(0.2f, 0.01f);
    EXPECT_TRUE(ads.isRewardReady());
    EXPECT_TRUE(ads.isInterstitialReady());
    ads.showInterstitial({});
    EXPECT_FALSE(world.overlay.Root().Children().empty());  // the placeholder is up
    game::Teardown(world);
  }
  EXPECT_EQ(dynamic_cast<AdsIOS*>(&AdsHelper::instance().providerForTests()), nullptr);
  AdsHelper::destroy();
  ::Test::destroy();
  ::Test::UseDebugFlag({});
}

TEST(GameRoot, WithoutTheOptionOnlyADebugBuildHasTheStandIn) {
  eng::World world;
  game::WireServices(world);
  EXPECT_EQ(dynamic_cast<AdsIOS*>(&AdsHelper::instance().providerForTests()) != nullptr, build_config::debugFeatures);
  EXPECT_EQ(::Test::testRunning(TestID::AdsOff), build_config::debugFeatures);
  game::Teardown(world);
  ::Test::destroy();
  ::Test::UseDebugFlag({});
}

}  // namespace
