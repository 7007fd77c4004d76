#include "save/data_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "ground/logger.h"

namespace fs = std::filesystem;

namespace {

struct State {
  std::optional<fs::path> chosen;
  bool used = false;
  int folderFd = -1;  // the folder the records were loaded from, held open
};

State& state() {
  static State s;
  return s;
}

fs::path defaultPath() {
  // Relative XDG_DATA_HOME values are to be ignored, as the base-directory rules say.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "mergewall";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/mergewall";
  Logger::LogError("PersistentDataPath: neither XDG_DATA_HOME nor HOME is set; using ./mergewall");
  return "mergewall";
}

}  // namespace

fs::path PersistentDataPath() {
  auto& s = state();
  if (!s.chosen) s.chosen = defaultPath();
  s.used = true;
  return *s.chosen;
}

bool SetPersistentDataPath(const fs::path& dir) {
  auto& s = state();
  // Naming the directory already in use still succeeds; only a different one is refused. Before
  // the first read, a later choice simply replaces an earlier one, and the environment is then not
  // consulted.
  if (s.used && s.chosen != dir) {
    Logger::LogErrorFormat("SetPersistentDataPath {0} refused: {1} is already in use", dir.string(),
                           s.chosen->string());
    return false;
  }
  s.chosen = dir;
  return true;
}

bool DataFolderUnchanged(std::string& why) {
  const fs::path dir = PersistentDataPath();
  auto& s = state();
  if (s.folderFd < 0) {
    // The folder is held open from now on, so its inode cannot be reused by a new folder
    // of the same name. Never there yet (a store used before the folder was made) is not
    // a change.
    s.folderFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return s.folderFd >= 0 || errno == ENOENT;
  }
  struct stat held {};
  struct stat now {};
  if (::fstat(s.folderFd, &held) != 0 || held.st_nlink == 0 || ::stat(dir.c_str(), &now) != 0) {
    why = "the data folder " + dir.string() + " was removed while the game ran";
    return false;
  }
  if (held.st_dev == now.st_dev && held.st_ino == now.st_ino) return true;
  why = "the data folder " + dir.string() + " was replaced by another while the game ran";
  return false;
}

void ResetDataFolderCheck() {
  auto& s = state();
  if (s.folderFd >= 0) ::close(s.folderFd);
  s.folderFd = -1;
}
