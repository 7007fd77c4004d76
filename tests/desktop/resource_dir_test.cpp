#include "desktop/resource_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// An install prefix with bin/ and share/mergewall/snd/, and one without the sounds.
struct Prefixes {
  fs::path root;
  Prefixes() {
    std::string pattern = (fs::temp_directory_path() / "mergewall-res-XXXXXX").string();
    root = ::mkdtemp(pattern.data());
    fs::create_directories(root / "full/bin");
    fs::create_directories(root / "full/share/mergewall/snd");
    fs::create_directories(root / "bare/bin");
    fs::create_directories(root / "bare/share/mergewall");
  }
  ~Prefixes() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

TEST(ResourceDir, TheOptionThenTheInstalledFolderThenTheBuildTree) {
  const Prefixes p;
  const std::string built = "/build/res";
  const std::string full = (p.root / "full/bin/").string(), bare = (p.root / "bare/bin/").string();
  struct Case {
    const char* what;
    std::string option, exeDir, want;
  };
  const Case cases[] = {
      {"the option wins", "/my/res", full, "/my/res"},
      {"installed beside the program", "", full, (p.root / "full/share/mergewall").string()},
      {"an install without sounds", "", bare, built},
      {"no folder known", "", "", built},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseResourceDir(c.option, c.exeDir, "../share/mergewall", built), c.want) << c.what;
}

}  // namespace
