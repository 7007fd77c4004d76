#include "app/mixer_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// A tiny valid WAV: 16-bit mono, 100 samples of silence.
void writeWav(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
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

}  // namespace

TEST(MixerAudio, ResourcePathsMapToWavFilesInsideTheRoot) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudio audio("/res");
  EXPECT_EQ(audio.FileFor("snd/fire"), "/res/snd/fire.wav");
  EXPECT_EQ(audio.FileFor("../etc/passwd"), "");
  EXPECT_EQ(audio.FileFor("/etc/passwd"), "");
  EXPECT_EQ(audio.FileFor(""), "");
}

TEST(MixerAudio, LoadsByNameAndIgnoresUnknownClipsAndChannels) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const auto root = std::filesystem::temp_directory_path() / "mw_mixer_test";
  writeWav(root / "snd" / "kick.wav");
  MixerAudio audio(root.string());
  EXPECT_EQ(audio.Load("snd/kick"), "kick");
  EXPECT_TRUE(audio.Has("kick"));
  EXPECT_EQ(audio.Load("snd/missing"), "");
  EXPECT_FALSE(audio.Has("missing"));
  audio.PlayEffect("kick", 1);
  audio.PlayEffect("kick", 10);  // out of range: ignored
  audio.PlayEffect("missing", 0);
  audio.SetMute(true);
  EXPECT_TRUE(audio.muted());
  std::filesystem::remove_all(root);
}
