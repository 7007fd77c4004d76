#pragma once
// The game's sound effects: one recipe per clip name. The desktop's clip files are written
// from these at build time (tools/sndgen), and a browser makes its clips with them.
#include <cstdint>
#include <string>
#include <vector>

#include "sound/synth.h"

namespace snd {

// The clip names the game loads, in its loading order.
const std::vector<std::string>& clipNames();

// Synthesises the named clip (mono, kRate); empty for an unknown name.
Buffer makeClip(const std::string& name);

// The named clip as WAV bytes, as its file holds them; empty for an unknown name.
std::vector<std::uint8_t> clipWav(const std::string& name);

}  // namespace snd
