#pragma once
#include <memory>

#include "platform/platform.h"

namespace external {

// The host side of this build (the desktop host, or the Java side on Android); null
// when it cannot be reached, and the caller falls back to PlatformDefault.
std::unique_ptr<IPlatform> createHostPlatform(const IDisplayInfo& display);

}  // namespace external
