#pragma once
#include <string>
#include <unordered_map>

// Values kept by key while they are in use: once more than `keep` are held, those not
// used in the last `maxAge` frames are dropped as a frame starts. Counters tick through
// many texts that are each shown for a frame or two; kept forever, their pictures would
// add up to megabytes.
template <class Value>
class RecentCache {
 public:
  RecentCache(size_t keep, long long maxAge) : _keep(keep), _maxAge(maxAge) {}

  // Starts a frame. Values handed out earlier stay valid until this is called.
  void NextFrame() {
    ++_frame;
    if (_entries.size() <= _keep) return;
    for (auto it = _entries.begin(); it != _entries.end();)
      it = _frame - it->second.used > _maxAge ? _entries.erase(it) : std::next(it);
  }

  // The key's value, marked used in this frame; nullptr when it has none.
  Value* Find(const std::string& key) {
    auto it = _entries.find(key);
    if (it == _entries.end()) return nullptr;
    it->second.used = _frame;
    return &it->second.value;
  }

  Value& Put(const std::string& key, Value value) {
    return _entries.insert_or_assign(key, Entry{std::move(value), _frame}).first->second.value;
  }

  size_t size() const { return _entries.size(); }

 private:
  struct Entry {
    Value value;
    long long used;
  };
  size_t _keep;
  long long _maxAge;
  long long _frame = 0;
  std::unordered_map<std::string, Entry> _entries;
};
