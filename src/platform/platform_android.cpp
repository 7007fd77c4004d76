#include "platform/platform_android.h"

namespace external {

PlatformAndroid::PlatformAndroid(const IDisplayInfo& display, std::unique_ptr<IHostCalls> host)
    : _display(display), javaClass(std::move(host)) {}

int PlatformAndroid::buildNo() {
  if (__buildNo != -1) return __buildNo;
  __buildNo = javaClass->buildNo().value_or(-1);
  return __buildNo;
}

std::string PlatformAndroid::buildVer() {
  if (!__buildVer) __buildVer = javaClass->buildVer();
  return __buildVer.value_or("");
}

bool PlatformAndroid::isDebug() {
  if (__isDebugInit) return __isDebug;
  const auto value = javaClass->isDebug();
  if (!value) return false;
  __isDebug = *value;
  __isDebugInit = true;
  return __isDebug;
}

}  // namespace external
