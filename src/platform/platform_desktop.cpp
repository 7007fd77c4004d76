#include "platform/platform_desktop.h"

#include "platform/build_config.h"
#include "platform/host_platform.h"

namespace external {

HostBuild HostBuild::configured() {
  return HostBuild{build_config::buildNo, std::string(build_config::version), build_config::debugFeatures};
}

#ifndef __ANDROID__
std::unique_ptr<IPlatform> createHostPlatform(const IDisplayInfo& display) {
  return std::make_unique<PlatformDesktop>(display);
}
#endif

}  // namespace external
