#include "desktop/mixer_audio.h"

#include <gtest/gtest.h>

#include "app/scratch_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A tiny valid WAV: 16-bit mono, 100 samples of silence.
void writeWav(std::ostream& out) {
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t data = 200;
  out << "RIFF";
  u32(36 + data);
  out << "WAVEfmt ";
  u32(16), u16(1), u16(1), u32(22050), u32(44100), u16(2), u16(16);
  out << "data";
  u32(data);
  for (uint32_t i = 0; i < data; ++i) out.put(0);
}

void writeWav(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  writeWav(out);
}

class MixerAudioTest : public ::testing::Test {
 protected:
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
  eng::ClipPtr kick, missing = std::make_shared<eng::AudioClip>();
  int calls = 0;
  audio.LoadAsync("snd/kick", [&](eng::ClipPtr c) { kick = c, ++calls; });
  audio.LoadAsync("snd/missing", [&](eng::ClipPtr c) { missing = c, ++calls; });
  EXPECT_EQ(calls, 0);  // never inside LoadAsync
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

// Made clips need no files: the maker's bytes are the clip, with a real device too; a
// name it cannot make loads as missing.
TEST_F(MixerAudioTest, MadeClipsLoadWithoutFiles) {
  MixerAudio audio((ScratchDir() / "mw_mixer_no_files").string());
  std::vector<std::string> asked;
  audio.MakeClipsWith([&asked](const std::string& name) {
    asked.push_back(name);
    std::ostringstream wav;
    if (name == "fire") writeWav(wav);
    const std::string bytes = wav.str();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  });
  eng::ClipPtr fire, missing = std::make_shared<eng::AudioClip>();
  audio.LoadAsync("snd/fire", [&](eng::ClipPtr c) { fire = c; });
  audio.LoadAsync("snd/none", [&](eng::ClipPtr c) { missing = c; });
  audio.Update();
  audio.Update();
  ASSERT_TRUE(fire);
  EXPECT_EQ(fire->name, "fire");
  if (audio.hasDevice()) {
    EXPECT_NE(fire->handle, 0u);
    EXPECT_NEAR(fire->seconds, 100.f / 44100.f * 2.f, 1e-3f);  // 100 samples at 22050
  }
  EXPECT_FALSE(missing);
  EXPECT_EQ(asked, (std::vector<std::string>{"fire", "none"}));
}
