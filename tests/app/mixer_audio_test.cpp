/*
 * Runs MixerAudio on SDL's dummy driver, so no sound card is needed, with a generated silent WAV
 * as its clip. LoadAsync only queues a request; its callback arrives during later Update calls,
 * and the clip it delivers is then played and stopped.
 */
#include "app/mixer_audio.h"

#include <gtest/gtest.h>

#include "scratch_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// A tiny valid WAV: 16-bit mono, 100 samples of silence.
void writeWav(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  // Writes the integer's bytes in host order, which matches WAV's little-endian fields only on a
  // little-endian machine.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t data = 200;
  out << "RIFF";
  // The RIFF size leaves out its own 8-byte header: 36 bytes of remaining headers plus 200 of
  // samples gives 236.
  u32(36 + data);
  out << "WAVEfmt ";
  // Byte rate is 22050 samples times 2 bytes, 44100.
  u32(16), u16(1), u16(1), u32(22050), u32(44100), u16(2), u16(16);
  out << "data";
  u32(data);
  for (uint32_t i = 0; i < data; ++i) out.put(0);
}

class MixerAudioTest : public ::testing::Test {
 protected:
  // Must be set before a test builds its MixerAudio, since SDL reads the variable when audio
  // starts.
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

}  // namespace

TEST_F(MixerAudioTest, ResourcePathsMapToWavFilesInsideTheRoot) {
  MixerAudio audio("/res");
  EXPECT_EQ(audio.FileFor("snd/fire"), "/res/snd/fire.wav");
  EXPECT_EQ(audio.FileFor("../etc/passwd"), "");
  EXPECT_EQ(audio.FileFor("/etc/passwd"), "");
  EXPECT_EQ(audio.FileFor(""), "");
}

TEST_F(MixerAudioTest, LoadsCompleteLaterOnceEachWithTheClipNameOrNull) {
  const auto root = ScratchDir() / "mw_mixer_test";
  writeWav(root / "snd" / "kick.wav");
  MixerAudio audio(root.string());
  // Starts non-null, so the later null check proves the callback delivered null.
  eng::ClipPtr kick, missing = std::make_shared<eng::AudioClip>();
  int calls = 0;
  audio.LoadAsync("snd/kick", [&](eng::ClipPtr c) { kick = c, ++calls; });
  audio.LoadAsync("snd/missing", [&](eng::ClipPtr c) { missing = c, ++calls; });
  EXPECT_EQ(calls, 0);  // never inside LoadAsync
  // More rounds than loads, so a callback fired twice would show in the count.
  for (int i = 0; i < 5; ++i) audio.Update();
  EXPECT_EQ(calls, 2);
  ASSERT_TRUE(kick);
  EXPECT_EQ(kick->name, "kick");
  EXPECT_FALSE(missing);
  // Plays on any channel, out-of-range channels and null clips are ignored quietly.
  audio.Play(1, kick, false);
  audio.Play(10, kick, false);
  audio.Play(0, nullptr, false);
  audio.Play(eng::AudioDevice::kMusicChannel, kick, true);
  audio.SetMute(1, true);
  audio.Stop(eng::AudioDevice::kMusicChannel);
  EXPECT_FALSE(audio.IsPlaying(eng::AudioDevice::kMusicChannel));
  std::filesystem::remove_all(root);
}
