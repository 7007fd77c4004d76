#include "desktop/drm_devices.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(DrmDevices, ACardOrARenderNodeMeansAGpuDriverMayLoad) {
  std::string pattern = (fs::temp_directory_path() / "mergewall-dri-XXXXXX").string();
  const fs::path root = ::mkdtemp(pattern.data());
  struct Case {
    const char* what;
    std::vector<const char*> entries;  // none: the folder is not there
    bool want;
  };
  const Case cases[] = {
      {"no folder", {}, false},
      {"empty", {"."}, false},
      {"links only", {"by-path"}, false},
      {"a render node", {"by-path", "renderD128"}, true},
      {"a card", {"card0"}, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    const fs::path dir = root / std::to_string(n++);
    for (const char* e : c.entries) {
      fs::create_directories(dir);
      if (std::string(e) != ".") std::ofstream(dir / e);
    }
    EXPECT_EQ(HasDrmDevice(dir.string()), c.want) << c.what;
  }
  std::error_code ec;
  fs::remove_all(root, ec);
}
