#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

// Keeps one subscription alive; unsubscribes when reset or destroyed. Safe to outlive
// the event it came from.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : _cancel(std::move(cancel)) {}
  Subscription(Subscription&& o) noexcept : _cancel(std::exchange(o._cancel, nullptr)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      _cancel = std::exchange(o._cancel, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (auto cancel = std::exchange(_cancel, nullptr)) cancel();
  }
  bool Active() const { return static_cast<bool>(_cancel); }

 private:
  std::function<void()> _cancel;
};

// A multicast event. Handlers run in subscription order; a handler may subscribe or
// unsubscribe others (or itself) while the event is being raised. Empty handlers are
// never stored.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    if (!handler) return {};
    const std::uint64_t id = ++_state->nextId;
    _state->slots.push_back({id, std::move(handler)});
    std::weak_ptr<State> weak = _state;
    return Subscription([weak, id] {
      if (auto state = weak.lock()) state->Remove(id);
    });
  }

  void Raise(Args... args) const {
    auto state = _state;  // a handler may destroy the owner of this event
    std::vector<std::uint64_t> ids;
    ids.reserve(state->slots.size());
    for (const auto& slot : state->slots) ids.push_back(slot.id);
    for (std::uint64_t id : ids) {
      Handler handler = state->Find(id);
      if (handler) handler(args...);
    }
  }

  bool Empty() const { return _state->slots.empty(); }
  std::size_t Count() const { return _state->slots.size(); }

 private:
  struct Slot {
    std::uint64_t id;
    Handler handler;
  };
  struct State {
    std::vector<Slot> slots;
    std::uint64_t nextId = 0;
    void Remove(std::uint64_t id) {
      std::erase_if(slots, [id](const Slot& s) { return s.id == id; });
    }
    Handler Find(std::uint64_t id) const {
      for (const auto& s : slots)
        if (s.id == id) return s.handler;
      return {};
    }
  };
  std::shared_ptr<State> _state = std::make_shared<State>();
};

using Callback = std::function<void()>;

}  // namespace eng
