#pragma once
#include <string>

#include "platform/display_info.h"

namespace external {

// Where the game runs: build information from the host, screen facts from the display.
// Not const: a host may fetch a value once and keep it.
class IPlatform {
 public:
  virtual ~IPlatform() = default;
  virtual int buildNo() = 0;
  virtual std::string buildVer() = 0;
  virtual bool isDebug() = 0;
  virtual Rect SafeArea() = 0;
  virtual int ScreenWidth() = 0;
  virtual int ScreenHeight() = 0;
};

}  // namespace external
