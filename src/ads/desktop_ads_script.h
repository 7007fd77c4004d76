#pragma once

// What the desktop stand-in network does with each load and show, for tests and demos.
// The defaults follow the no-network timings: an interstitial closes at 1.2 s; a
// rewarded video grants its reward at 2 s and closes at 3 s.
struct DesktopAdsScript {
  enum class Reward {
    Earn,      // watched to the end
    Skip,      // closed before the reward time
    FailShow,  // the network fails to show it
    Late,      // watched to the end, but the network reports the reward after the close
  };
  enum class Inters { Show, FailShow };

  Reward reward = Reward::Earn;
  int rewardFailLoads = 0;  // the first N video loads fail
  int lateRewardMs = 0;     // Late: the reward comes this long after the close
  Inters inters = Inters::Show;
  double loadSeconds = 0.5;  // every load takes this long

  double interstitialCloseSeconds = 1.2;
  double rewardEarnSeconds = 2.0;
  double rewardCloseSeconds = 3.0;
  double skipCloseSeconds = 1.0;  // a skipped video closes here
};
