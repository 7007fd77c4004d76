#pragma once
#include <string_view>

namespace eng {

// The descendant of `at` named by child names joined with '/', or none. Works on any
// tree whose nodes have `name` and `Children()` of owning pointers (nodes, widgets).
template <class T>
T* FindByPath(T* at, std::string_view path) {
  while (!path.empty() && at) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    T* next = nullptr;
    for (const auto& c : at->Children())
      if (c->name == part) {
        next = c.get();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at;
}

}  // namespace eng
