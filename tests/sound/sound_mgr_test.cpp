#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/null_audio.h"
#include "ground/logger.h"
#include "sound/safe_snd_mgr.h"
#include "sound/sound_mgr.h"

namespace {

struct SoundTest : ::testing::Test {
  eng::NullAudioDevice device;
  std::vector<std::string> errors;
  void SetUp() override {
    Logger::isOn(true);
    Logger::SetSink([this](Logger::Level level, std::string_view text) {
      if (level == Logger::Level::Error) errors.emplace_back(text);
    });
  }
  void TearDown() override {
    SoundMgr::destroy();
    Logger::SetSink({});
    Logger::isOn(false);
  }
  SoundMgr& loaded() {
    SoundMgr& mgr = SoundMgr::Create(device);
    mgr.load({});
    device.Update();
    return mgr;
  }
  eng::NullAudioDevice::PlayRecord last() const { return device.plays.back(); }
};

TEST_F(SoundTest, LoadsThirteenClipsByTheirOwnNameAndCallsBackOnce) {
  SoundMgr& mgr = SoundMgr::Create(device);
  EXPECT_EQ(&SoundMgr::Create(device), &mgr) << "a second creation keeps the registered one";
  device.missing.insert("snd/bomb");
  int done = 0;
  mgr.load([&] { ++done; });
  EXPECT_EQ(done, 0) << "loads finish in later frames";
  EXPECT_EQ(device.PendingLoads(), 13u);
  device.Update();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(mgr.loadedCntForTests(), 13);
  EXPECT_EQ(mgr.audioClipsForTests().size(), 12u);
  EXPECT_TRUE(mgr.audioClipsForTests().contains("merge_3"));
  EXPECT_EQ(errors, std::vector<std::string>{"SoundMgr.Load sound \"snd/bomb\" not loaded"});
  SafeSndMgr::bomb();
  EXPECT_TRUE(device.plays.empty()) << "a missing clip stays silent";
}

TEST_F(SoundTest, FacadePlaysEachSoundOnItsChannel) {
  loaded();
  struct Case {
    void (*play)();
    const char* clip;
    int channel;
  };
  const Case cases[] = {{SafeSndMgr::clickBtn, "click_btn", 0}, {SafeSndMgr::fire, "fire", 0},
                        {SafeSndMgr::kick, "kick", 1},          {SafeSndMgr::bomb, "bomb", 2},
                        {SafeSndMgr::horizontal, "horizontal", 2}, {SafeSndMgr::clear, "clear", 2},
                        // A 2048 rings the chime; a 4096 or a clear-all booms under its own chime.
                        {[] { SafeSndMgr::celebrate(false); }, "clear", 2},
                        {[] { SafeSndMgr::celebrate(true); }, "bomb", 1}, {SafeSndMgr::coin, "click_btn", 0}};
  for (const Case& c : cases) {
    c.play();
    EXPECT_EQ(last().clip, c.clip);
    EXPECT_EQ(last().channel, c.channel);
  }
}

TEST_F(SoundTest, MergesClimbThroughSevenChannelsAndWrap) {
  loaded();
  for (int idx = 1; idx <= 8; ++idx) SafeSndMgr::merge(idx);
  ASSERT_EQ(device.plays.size(), 8u);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(device.plays[i].clip, "merge_" + std::to_string(i + 1));
    EXPECT_EQ(device.plays[i].channel, i + 3);
  }
  EXPECT_EQ(device.plays[7].clip, "merge_1");
  EXPECT_EQ(device.plays[7].channel, 3);
  EXPECT_EQ(device.PlayingClip(4), "merge_2") << "two merges of a shot both sound";

  device.plays.clear();
  SafeSndMgr::merge(0);  // merge_0 is never loaded
  EXPECT_TRUE(device.plays.empty());
}

TEST_F(SoundTest, ASecondKickRestartsItsChannelAndBadRequestsAreIgnored) {
  SoundMgr& mgr = loaded();
  SafeSndMgr::kick();
  SafeSndMgr::kick();
  EXPECT_EQ(device.plays.size(), 2u);
  EXPECT_EQ(device.plays[1].channel, 1);
  mgr.doPlayEff("kick", 10);
  mgr.doPlayEff("kick", -1);
  mgr.doPlayEff("nothing", 0);
  EXPECT_EQ(device.plays.size(), 2u);
}

TEST_F(SoundTest, MuteCoversEveryPlayerAndLaterSoundsPlayMuted) {
  SoundMgr& mgr = loaded();
  SafeSndMgr::muteOn(true);
  EXPECT_TRUE(mgr.isMuteOn());
  for (int ch = -1; ch < 10; ++ch) EXPECT_TRUE(device.IsMuted(ch)) << ch;
  SafeSndMgr::fire();
  EXPECT_TRUE(last().muted);
  SafeSndMgr::muteOn(false);
  SafeSndMgr::fire();
  EXPECT_FALSE(last().muted);
}

TEST_F(SoundTest, MusicStartsOnceForTheSameClip) {
  loaded();
  SafeSndMgr::doPlayMusic("fire", true);
  SafeSndMgr::doPlayMusic("fire", false);
  ASSERT_EQ(device.plays.size(), 1u);
  EXPECT_EQ(last().channel, eng::AudioDevice::kMusicChannel);
  EXPECT_TRUE(last().loop);
  SafeSndMgr::doStopMusic();
  EXPECT_FALSE(device.IsPlaying(eng::AudioDevice::kMusicChannel));
  SafeSndMgr::doPlayMusic("fire", true);
  EXPECT_EQ(device.plays.size(), 1u) << "still holds that clip: nothing happens";
  SafeSndMgr::doPlayMusic("kick", false);
  EXPECT_EQ(device.plays.size(), 2u);
}

TEST_F(SoundTest, WithoutAManagerTheFacadeLogsAndPlaysNothing) {
  SafeSndMgr::muteOn(true);  // silent by design
  EXPECT_TRUE(errors.empty());
  SafeSndMgr::fire();
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_TRUE(device.plays.empty());
}

TEST_F(SoundTest, LoadsFinishingAfterDestroyAreDropped) {
  SoundMgr::Create(device).load([] { FAIL() << "callback after destroy"; });
  SoundMgr::destroy();
  device.Update();
}

}  // namespace
