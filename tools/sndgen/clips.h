#pragma once
// The game's sound effects: one recipe per clip name.
#include <string>
#include <vector>

#include "synth.h"

namespace snd {

// The clip names the game loads, in its loading order.
const std::vector<std::string>& clipNames();

// Synthesises the named clip (mono, kRate); empty for an unknown name.
Buffer makeClip(const std::string& name);

}  // namespace snd
