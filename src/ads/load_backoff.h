#pragma once

// How long to wait before loading an advert again after a failed load: 5 s, doubling on
// each further failure up to 60 s; a load that succeeds starts again at 5 s. Without it
// one failed load (starting offline) would leave every video button off for the session.
class LoadBackoff {
 public:
  static constexpr int kFirstMs = 5000;
  static constexpr int kMaxMs = 60000;

  // The wait before the next try, and the one after it grows.
  int Next() {
    const int wait = _nextMs;
    _nextMs = _nextMs >= kMaxMs / 2 ? kMaxMs : _nextMs * 2;
    return wait;
  }
  void Reset() { _nextMs = kFirstMs; }

 private:
  int _nextMs = kFirstMs;
};
