#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The game's sound clip `name` ("fire") as WAV bytes, made by the same synthesiser that
// writes the desktop's clip files: a browser makes them instead of downloading them.
// Empty for a name the synthesiser does not know.
std::vector<std::uint8_t> SynthesisedClipWav(const std::string& name);
