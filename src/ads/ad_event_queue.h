#pragma once
#include <mutex>
#include <vector>

#include "ads/ad_network.h"

// Hands the network's events to the main thread: any thread posts, the frame drains.
class AdEventQueue {
 public:
  void Post(AdEvent event) {
    const std::lock_guard lock(_mutex);
    _events.push_back(std::move(event));
  }
  // Everything posted so far, oldest first; the queue is empty after.
  std::vector<AdEvent> Drain() {
    std::vector<AdEvent> out;
    const std::lock_guard lock(_mutex);
    out.swap(_events);
    return out;
  }

 private:
  std::mutex _mutex;
  std::vector<AdEvent> _events;
};
