#pragma once
#include <string>

#include "platform/build_config.h"
#include "platform/platform.h"

namespace external {

// The answers when no host side exists: build 0, the debug flag of this build (so a
// release build never turns developer switches on, whichever host it lacks), and on a
// tall screen a simulated notch so layouts can be checked against cut-outs.
class PlatformDefault final : public IPlatform {
 public:
  static constexpr int NOTCH_TOP = 132;
  static constexpr int NOTCH_BOTTOM = 102;

  // `display` must outlive the platform.
  explicit PlatformDefault(const IDisplayInfo& display);
  PlatformDefault(const IDisplayInfo& display, std::string version, bool debugBuild = build_config::debugFeatures);

  int buildNo() override { return 0; }
  std::string buildVer() override { return _version; }
  bool isDebug() override { return _debugBuild; }
  Rect SafeArea() override;
  int ScreenWidth() override { return _display.ScreenWidth(); }
  int ScreenHeight() override { return _display.ScreenHeight(); }

 private:
  const IDisplayInfo& _display;
  std::string _version;
  bool _debugBuild;
};

}  // namespace external
