#include "platform/platform_helper.h"

#include "platform/host_platform.h"
#include "ground/logger.h"
#include "platform/platform_default.h"

namespace external {

PlatformHelper& PlatformHelper::instance() {
  if (!_inst) _inst = std::make_unique<PlatformHelper>(Key{});
  return *_inst;
}

void PlatformHelper::destroy() { _inst.reset(); }

PlatformHelper::PlatformHelper(Key) : _plat(createHostPlatform(_display)) {
  if (_plat) return;
  Logger::Log("PlatformHelper no host platform, using PlatformDefault");
  _plat = std::make_unique<PlatformDefault>(_display);
}

void PlatformHelper::UsePlatform(std::unique_ptr<IPlatform> platform) {
  if (!platform) {
    Logger::LogError("PlatformHelper.UsePlatform null platform ignored");
    return;
  }
  _plat = std::move(platform);
}

std::string PlatformHelper::VerStr() { return Logger::Format("{0}({1})", buildVer(), buildNo()); }

}  // namespace external
