#pragma once
#include <string>
#include <vector>

namespace eng {

// Opens a web address in the system browser. The backend provides the real one; tests
// and scripted runs record instead.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the address could not be handed to the system.
  virtual bool Open(const std::string& url) = 0;
};

// Keeps every address asked for, opens nothing.
class RecordingUrlOpener final : public UrlOpener {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

}  // namespace eng
