#pragma once
#include <memory>
#include <string>

#include "platform/display_info.h"
#include "platform/platform.h"

namespace external {

// Build and screen facts for the whole game, answered by the host platform when one
// exists and by PlatformDefault otherwise. Created on first use.
class PlatformHelper {
 public:
  static PlatformHelper& instance();
  // Drops the singleton; the next use picks the platform again (tests).
  static void destroy();

  static int buildNo() { return instance()._plat->buildNo(); }
  static std::string buildVer() { return instance()._plat->buildVer(); }
  static bool isDebug() { return instance()._plat->isDebug(); }
  static Rect SafeArea() { return instance()._plat->SafeArea(); }
  static int ScreenWidth() { return instance()._plat->ScreenWidth(); }
  static int ScreenHeight() { return instance()._plat->ScreenHeight(); }
  // "1.2.0(15)": version, then build number in brackets.
  static std::string VerStr();

  // The backend reports the screen here; platforms read it on every call.
  DisplayInfo& display() { return _display; }
  // Replaces the platform in use (tests; a platform built on display()).
  void UsePlatform(std::unique_ptr<IPlatform> platform);

 private:
  struct Key {};  // only instance() constructs

 public:
  explicit PlatformHelper(Key);

 private:

  DisplayInfo _display;  // declared first: the platform borrows it
  std::unique_ptr<IPlatform> _plat;

  static inline std::unique_ptr<PlatformHelper> _inst;
};

}  // namespace external
