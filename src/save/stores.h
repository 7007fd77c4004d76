#pragma once
#include <functional>

class AdsDataMgr;
class DataMgr;

// How a layer reaches a store it is handed: afresh on every use, because the developer
// panel's reset drops the process's stores and builds them again while a game runs. The
// composition root hands the process's; a test hands its own.
using RecordSource = std::function<DataMgr&()>;
using AdsCountersSource = std::function<AdsDataMgr&()>;

// The stores of one process (or of one test).
struct Stores {
  RecordSource record;
  AdsCountersSource adsCounters;
  // The developer panel's reset: every store back to its defaults and saved, the next
  // game reading them afresh. Empty: the stores cannot be reset.
  std::function<void()> reset;
};
