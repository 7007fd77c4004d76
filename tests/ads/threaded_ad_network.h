#pragma once
// An advertising network that reports on a thread of its own, as a phone's does. Each
// load is answered from that thread; while it is destroyed it still says goodbye from
// there before the thread ends, as a network shutting down may.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "ads/ad_event_queue.h"
#include "ads/ad_network.h"

class ThreadedAdNetwork final : public IAdNetwork {
 public:
  explicit ThreadedAdNetwork(std::atomic<int>& posted) : _posted(posted), _thread([this] { run(); }) {}
  ~ThreadedAdNetwork() override {
    {
      const std::lock_guard lock(_mutex);
      _pending.push_back(AdEvent{0, AdEventKind::Closed, "shutting down", 0, ""});
      _stop = true;
    }
    _wake.notify_all();
    _thread.join();
  }
  ThreadedAdNetwork(const ThreadedAdNetwork&) = delete;
  ThreadedAdNetwork& operator=(const ThreadedAdNetwork&) = delete;

  void Attach(AdEventQueue& events) override { _events = &events; }
  void Start(const std::vector<std::string>&) override {}
  AdObject Create(AdFormat, const std::string&) override { return ++_last; }
  void Load(AdObject object) override { send(AdEvent{object, AdEventKind::Loaded, "", 0, ""}); }
  bool IsLoaded(AdObject) const override { return false; }
  void Show(AdObject) override {}
  void Hide(AdObject) override {}
  void Drop(AdObject) override {}

  // Returns once the thread has posted everything asked of it so far.
  void Flush() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _pending.empty() && !_busy; });
  }

 private:
  void send(AdEvent event) {
    {
      const std::lock_guard lock(_mutex);
      _pending.push_back(std::move(event));
    }
    _wake.notify_all();
  }
  void run() {
    std::unique_lock lock(_mutex);
    for (;;) {
      _wake.wait(lock, [this] { return _stop || !_pending.empty(); });
      while (!_pending.empty()) {
        AdEvent event = std::move(_pending.front());
        _pending.pop_front();
        _busy = true;
        lock.unlock();
        _events->Post(std::move(event));
        ++_posted;
        lock.lock();
        _busy = false;
      }
      _idle.notify_all();
      if (_stop) return;
    }
  }

  std::atomic<int>& _posted;
  AdEventQueue* _events = nullptr;
  AdObject _last = 0;
  std::mutex _mutex;
  std::condition_variable _wake, _idle;
  std::deque<AdEvent> _pending;
  bool _busy = false;
  bool _stop = false;
  std::thread _thread;  // last: it starts once everything it uses is built
};
