#include "engine/null_audio.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A headless run plays sounds for hours: the silent device keeps only the latest plays,
// so what a soak measures is the game's memory, not this record.
TEST(NullAudio, KeepsTheLatestPlaysAndCountsThemAll) {
  eng::NullAudioDevice device(4);
  auto clip = [](int i) {
    auto c = std::make_shared<eng::AudioClip>();
    c->name = "clip" + std::to_string(i);
    return c;
  };
  const std::size_t total = eng::NullAudioDevice::kPlaysKept * 40 + 3;
  for (std::size_t i = 0; i < total; ++i) device.Play(1, clip(int(i)), false);
  EXPECT_EQ(device.playCount, total);
  ASSERT_EQ(device.plays.size(), eng::NullAudioDevice::kPlaysKept);
  EXPECT_EQ(device.plays.back().clip, "clip" + std::to_string(total - 1));
  EXPECT_EQ(device.plays.front().clip, "clip" + std::to_string(total - eng::NullAudioDevice::kPlaysKept));
  EXPECT_EQ(device.PlayingClip(1), "clip" + std::to_string(total - 1));
}
