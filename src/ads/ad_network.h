#pragma once
#include <cstdint>
#include <string>
#include <vector>

class AdEventQueue;

// The advertising network as the network provider sees it: objects of three formats,
// each loaded with a plain default request, asked whether it is loaded, shown (and a
// banner hidden), and dropped. The same provider runs over a phone bridge, a desktop
// stand-in or a scripted network in tests.

enum class AdFormat { Banner, Interstitial, Rewarded };

// One advert object of the network; 0 is none.
using AdObject = std::uint64_t;

enum class AdEventKind {
  Loaded,
  FailedToLoad,        // with a message
  Opening,
  Closed,
  LeavingApplication,  // interstitial only
  FailedToShow,
  EarnedReward,        // rewarded only, with amount and type
  Paid,
};

// What the network reports about one object. Posted from any thread.
struct AdEvent {
  AdObject object = 0;
  AdEventKind kind = AdEventKind::Loaded;
  std::string message;     // FailedToLoad, FailedToShow
  double amount = 0;       // EarnedReward
  std::string rewardType;  // EarnedReward
};

class IAdNetwork {
 public:
  virtual ~IAdNetwork() = default;

  // Every event of every object goes to `events`, from whichever thread the network
  // reports on; the provider hands them to the main thread. Called once, first.
  virtual void Attach(AdEventQueue& events) = 0;
  // Starts the network with a request configuration listing these test devices.
  virtual void Start(const std::vector<std::string>& testDeviceIds) = 0;
  // A new object for `unit`. A banner is adaptive in size and sits at the top right.
  virtual AdObject Create(AdFormat format, const std::string& unit) = 0;
  virtual void Load(AdObject object) = 0;
  virtual bool IsLoaded(AdObject object) const = 0;
  virtual void Show(AdObject object) = 0;
  virtual void Hide(AdObject object) = 0;  // banners
  // The provider is done with `object`; a network may still report on it.
  virtual void Drop(AdObject object) = 0;
};
