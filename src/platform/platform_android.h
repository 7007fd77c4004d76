#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace external {

// The three static calls of the host's Java class "com.quillfen.utils.Platform";
// nullopt when a call fails.
class IHostCalls {
 public:
  virtual ~IHostCalls() = default;
  virtual std::optional<int> buildNo() = 0;
  virtual std::optional<std::string> buildVer() = 0;
  virtual std::optional<bool> isDebug() = 0;
};

// The Android host: each build fact is asked of the Java side once and kept; screen
// facts come from the display. A build number of -1 means "not known yet", so it is
// asked again on the next call, and so is anything whose call failed.
class PlatformAndroid final : public IPlatform {
 public:
  // `display` must outlive the platform.
  PlatformAndroid(const IDisplayInfo& display, std::unique_ptr<IHostCalls> host);

  int buildNo() override;
  std::string buildVer() override;
  bool isDebug() override;
  Rect SafeArea() override { return _display.SafeArea(); }
  int ScreenWidth() override { return _display.ScreenWidth(); }
  int ScreenHeight() override { return _display.ScreenHeight(); }

 private:
  const IDisplayInfo& _display;
  std::unique_ptr<IHostCalls> javaClass;
  int __buildNo = -1;
  std::optional<std::string> __buildVer;
  bool __isDebugInit = false;
  bool __isDebug = false;
};

}  // namespace external
