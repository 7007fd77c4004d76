// Checks the built sound clips as the game's mixer will see them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "sound/clips.h"
#include "sound/wav.h"

namespace {

const std::vector<std::string> kNames{"click_btn", "fire",    "kick",    "merge_1", "merge_2",
                                      "merge_3",   "merge_4", "merge_5", "merge_6", "merge_7",
                                      "bomb",      "horizontal", "clear"};

std::vector<std::uint8_t> readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

struct Wav {
  bool ok = false;
  std::string why;
  std::vector<std::int16_t> samples;
};

// A strict reader of our own format: canonical 44-byte header, PCM, mono, 16 bit, 44.1 kHz.
Wav parse(const std::vector<std::uint8_t>& b) {
  Wav w;
  auto tag = [&](std::size_t at, const char* t) { return b.size() >= at + 4 && std::equal(t, t + 4, b.begin() + static_cast<long>(at)); };
  if (b.size() < 44 || !tag(0, "RIFF") || !tag(8, "WAVE") || !tag(12, "fmt ") || !tag(36, "data")) {
    w.why = "not a canonical RIFF/WAVE header";
    return w;
  }
  if (le(b, 4, 4) != b.size() - 8) w.why = "RIFF size mismatch";
  else if (le(b, 16, 4) != 16 || le(b, 20, 2) != 1) w.why = "not PCM";
  else if (le(b, 22, 2) != 1) w.why = "not mono";
  else if (le(b, 24, 4) != 44100 || le(b, 28, 4) != 88200 || le(b, 32, 2) != 2) w.why = "wrong rate or block align";
  else if (le(b, 34, 2) != 16) w.why = "not 16-bit";
  else if (le(b, 40, 4) != b.size() - 44) w.why = "data size mismatch";
  if (!w.why.empty()) return w;
  for (std::size_t at = 44; at + 1 < b.size(); at += 2) w.samples.push_back(static_cast<std::int16_t>(le(b, at, 2)));
  w.ok = true;
  return w;
}

int zeroCrossings(const std::vector<std::int16_t>& s, std::size_t count) {
  int n = 0;
  for (std::size_t i = 1; i < std::min(count, s.size()); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n;
}

TEST(SoundClips, EveryBuiltFileIsAnAudibleUnclippedShortWav) {
  for (const std::string& name : kNames) {
    SCOPED_TRACE(name);
    const auto bytes = readFile(std::string(MW_SND_DIR) + "/" + name + ".wav");
    const Wav w = parse(bytes);
    ASSERT_TRUE(w.ok) << w.why;
    const double seconds = static_cast<double>(w.samples.size()) / 44100.0;
    EXPECT_GE(seconds, 0.03);
    EXPECT_LE(seconds, 2.0);

    int peak = 0;
    double sumSq = 0;
    for (const std::int16_t s : w.samples) {
      peak = std::max(peak, std::abs(static_cast<int>(s)));
      sumSq += static_cast<double>(s) * s;
    }
    const double rms = std::sqrt(sumSq / static_cast<double>(w.samples.size())) / 32768.0;
    EXPECT_GT(peak, 32768 / 10) << "too quiet";
    EXPECT_LT(peak, 32000) << "at or near full scale";
    EXPECT_GT(rms, 0.02) << "mostly silence";
    // No click when a channel starts or is cut at the end.
    EXPECT_LT(std::abs(static_cast<int>(w.samples.front())), 1000);
    EXPECT_LT(std::abs(static_cast<int>(w.samples.back())), 1000);
  }
}

TEST(SoundClips, FilesMatchTheGeneratorAndAreDeterministicAndDistinct) {
  EXPECT_EQ(snd::clipNames(), kNames);
  std::set<std::vector<std::uint8_t>> seen;
  for (const std::string& name : kNames) {
    SCOPED_TRACE(name);
    const auto first = snd::encodeWav(snd::makeClip(name), snd::kRate);
    EXPECT_EQ(first, snd::encodeWav(snd::makeClip(name), snd::kRate));
    EXPECT_EQ(first, readFile(std::string(MW_SND_DIR) + "/" + name + ".wav")) << "stale build output";
    EXPECT_EQ(snd::clipWav(name), first);  // what a browser makes
    seen.insert(first);
  }
  EXPECT_EQ(seen.size(), kNames.size());
  EXPECT_TRUE(snd::makeClip("merge_0").empty());
  EXPECT_TRUE(snd::makeClip("merge_8").empty());
  EXPECT_TRUE(snd::clipWav("merge_8").empty());
}

TEST(SoundClips, MergeTonesRiseInPitch) {
  int last = 0;
  for (int n = 1; n <= 7; ++n) {
    const Wav w = parse(snd::encodeWav(snd::makeClip("merge_" + std::to_string(n)), snd::kRate));
    ASSERT_TRUE(w.ok);
    const int crossings = zeroCrossings(w.samples, 4410);  // first 0.1 s
    EXPECT_GT(crossings, last) << "merge_" << n;
    last = crossings;
  }
}

TEST(SoundClips, EncoderClampsOutOfRangeSamples) {
  const Wav w = parse(snd::encodeWav({2.0f, -2.0f, 0.5f}, snd::kRate));
  ASSERT_TRUE(w.ok) << w.why;
  EXPECT_EQ(w.samples, (std::vector<std::int16_t>{32767, -32767, 16384}));
}

}  // namespace
