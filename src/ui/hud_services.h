#pragma once
#include "save/stores.h"

class AdsHelper;

// What the HUD is handed of the process (or of a test): the advertising facade it shows
// adverts through, and the interstitial counters its flows pace them by.
struct HudServices {
  AdsHelper& ads;
  AdsCountersSource adsCounters;  // reached afresh: the developer panel's reset rebuilds them
};
