#pragma once
#include <memory>

// The process-wide instance of a store: built (and loaded) on first use of Inst(), dropped
// by destroy() so that the next Inst() builds a new one and reads its file again. The store
// makes this a friend and takes a private Key in its constructor, so nothing else builds one.
template <class Store>
class StoreSingleton {
 public:
  static Store& Inst() {
    auto& s = slot();
    if (!s) s = std::make_unique<Store>(typename Store::Key{});
    return *s;
  }
  static void destroy() { slot().reset(); }
  // Whether the process's instance exists now (a test that brings its own stores checks
  // that it never came to be).
  static bool Built() { return slot() != nullptr; }

 private:
  static std::unique_ptr<Store>& slot() {
    static std::unique_ptr<Store> s;
    return s;
  }
};
