#include "desktop/mute_keeper.h"

#include <gtest/gtest.h>

#include "engine/null_audio.h"
#include "sound/sound_mgr.h"

namespace {

struct MuteKeeperTest : ::testing::Test {
  eng::NullAudioDevice device;
  void TearDown() override { SoundMgr::destroy(); }
};

}  // namespace

// The choice is made before any sound manager exists (the first frames), and survives
// the manager being replaced.
TEST_F(MuteKeeperTest, AChoiceMadeBeforeTheManagerReachesEveryLaterManager) {
  MuteKeeper mute;
  mute.Sync();
  mute.Toggle();
  EXPECT_TRUE(mute.muted());
  SoundMgr::Create(device);
  mute.Sync();
  EXPECT_TRUE(SoundMgr::instance()->isMuteOn());
  SoundMgr::destroy();
  mute.Sync();
  SoundMgr::Create(device);
  mute.Sync();
  EXPECT_TRUE(SoundMgr::instance()->isMuteOn());
  mute.Toggle();
  EXPECT_FALSE(SoundMgr::instance()->isMuteOn());
}

// The remembered start-up choice is applied, and a change made by the game itself
// (a sound button) is what gets remembered, so M after it flips the real state.
TEST_F(MuteKeeperTest, FollowsTheGamesOwnChanges) {
  SoundMgr::Create(device);
  MuteKeeper mute(true);
  mute.Sync();
  EXPECT_TRUE(SoundMgr::instance()->isMuteOn());
  SoundMgr::instance()->muteOn(false);
  mute.Sync();
  EXPECT_FALSE(mute.muted());
  SoundMgr::instance()->muteOn(true);
  mute.Toggle();
  EXPECT_FALSE(mute.muted());
  EXPECT_FALSE(SoundMgr::instance()->isMuteOn());
}
