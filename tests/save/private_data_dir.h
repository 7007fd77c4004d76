#pragma once
// A data folder of this test process alone, made on first use and removed at exit: other
// checkouts may run the same tests at once, and a shared folder would let one run read
// (or lock) another's records. Every fixture of a process shares it, so the stores always
// point at the folder the tests look in.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "save/data_path.h"

inline const std::filesystem::path& PrivateDataDir(std::string_view prefix = "mergewall-tests") {
  struct Dir {
    std::filesystem::path path;
    explicit Dir(std::string_view prefix) {
      std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
      path = ::mkdtemp(pattern.data());
      SetPersistentDataPath(path);
    }
    ~Dir() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Dir dir(prefix);
  return dir.path;
}
