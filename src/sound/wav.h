#pragma once
// Encodes mono float samples as a 16-bit PCM RIFF/WAVE file.
#include <cstdint>
#include <string>
#include <vector>

namespace snd {

// Samples are expected in [-1, 1]; anything outside is clamped rather than wrapped.
std::vector<std::uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate);

}  // namespace snd
