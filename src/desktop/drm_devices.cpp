#include "desktop/drm_devices.h"

#include <filesystem>

bool HasDrmDevice(const std::string& dir) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
  }
  return false;
}

bool MayHaveGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
  return HasDrmDevice("/dev/dri");
#else
  return true;
#endif
}
