#include <gtest/gtest.h>

#include "debug/test.h"
#include "engine/world.h"
#include "game/game_root.h"
#include "services/build_config.h"
#include "services/platform_helper.h"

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

}  // namespace
