#pragma once
#include <string>
#include <unordered_map>
#include <vector>

// The layers of a texture array shared by keys (label texts): a key keeps its layer
// while it is in use; when every layer is taken, the one least recently used goes to
// the new key, but never one already drawn from in the current frame, since all of a
// frame's cubes go out in one draw after their layers are filled.
template <class Info>
class LayerSlots {
 public:
  LayerSlots(int first, int count) {
    for (int i = first + count - 1; i >= first; --i) _free.push_back(i);
  }

  void NextFrame() { ++_frame; }

  // A layer that was never handed out joins the free ones.
  void Add(int layer) { _free.push_back(layer); }
  bool hasFree() const { return !_free.empty(); }

  // The key's entry, marked used in this frame; nullptr when it has none.
  const Info* Find(const std::string& key) {
    auto it = _entries.find(key);
    if (it == _entries.end()) return nullptr;
    it->second.used = _frame;
    return &it->second.info;
  }

  // A layer for a new key, or -1 when every layer is in use in this frame. The caller
  // fills the layer and then calls Keep.
  int Take() {
    if (!_free.empty()) {
      const int layer = _free.back();
      _free.pop_back();
      return layer;
    }
    auto oldest = _entries.end();
    for (auto it = _entries.begin(); it != _entries.end(); ++it)
      if (it->second.used < _frame && (oldest == _entries.end() || it->second.used < oldest->second.used)) oldest = it;
    if (oldest == _entries.end()) return -1;
    const int layer = oldest->second.layer;
    _entries.erase(oldest);
    return layer;
  }

  const Info& Keep(const std::string& key, int layer, Info info) {
    return _entries.insert_or_assign(key, Entry{layer, _frame, std::move(info)}).first->second.info;
  }

  size_t size() const { return _entries.size(); }

 private:
  struct Entry {
    int layer;
    long long used;
    Info info;
  };
  std::unordered_map<std::string, Entry> _entries;
  std::vector<int> _free;
  long long _frame = 0;
};
