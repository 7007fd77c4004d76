#pragma once
#include "debug/test.h"
#include "platform/build_config.h"

// A developer switch as the game asks it. Only builds with debug features carry the
// switches: elsewhere every one reads as off at compile time, so neither the registry nor
// what it drives is linked into the game (a phone downloads none of it), and no host can
// turn one on.
inline bool DebugSwitchOn(TestID id) {
  if constexpr (build_config::debugFeatures) {
    return Test::testRunning(id);
  } else {
    return false;
  }
}

// The test wall the Level switch chose, or none (the normal, generated wall).
inline const Level* DebugLevel() {
  if constexpr (build_config::debugFeatures) {
    return Test::testRunning(TestID::Level) ? &Test::GetLevel() : nullptr;
  } else {
    return nullptr;
  }
}
