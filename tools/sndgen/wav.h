#pragma once
// Encodes mono float samples as a 16-bit PCM RIFF/WAVE file.
#include <cstdint>
#include <string>
#include <vector>

namespace snd {

// Samples are expected in [-1, 1]; anything outside is clamped rather than wrapped.
std::vector<std::uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate);

// Writes the bytes to path (replacing it); false when the file cannot be written.
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace snd
