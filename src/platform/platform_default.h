#pragma once
#include <string>

#include "platform/platform.h"

namespace external {

// The answers when no host side exists: build 0, a debug build, and on a tall screen a
// simulated notch so layouts can be checked against cut-outs.
class PlatformDefault final : public IPlatform {
 public:
  static constexpr int NOTCH_TOP = 132;
  static constexpr int NOTCH_BOTTOM = 102;

  // `display` must outlive the platform.
  explicit PlatformDefault(const IDisplayInfo& display);
  PlatformDefault(const IDisplayInfo& display, std::string version);

  int buildNo() override { return 0; }
  std::string buildVer() override { return _version; }
  bool isDebug() override { return true; }
  Rect SafeArea() override;
  int ScreenWidth() override { return _display.ScreenWidth(); }
  int ScreenHeight() override { return _display.ScreenHeight(); }

 private:
  const IDisplayInfo& _display;
  std::string _version;
};

}  // namespace external
