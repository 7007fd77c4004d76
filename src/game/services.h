#pragma once
#include "save/stores.h"

class AdsHelper;

namespace game {

// What the screens hand down to the layers: the stores the game is played on and the
// advertising facade. The process's come from ProcessServices(), the one place below
// the host that reaches for the process-wide instances; a test builds its own.
struct Services {
  Stores stores;  // reached afresh: the developer panel's reset rebuilds them
  AdsHelper& ads;
};

Stores ProcessStores();
Services ProcessServices();

}  // namespace game
