/*
 * Holds the process-wide choice of the data directory. The first PersistentDataPath() call settles
 * it, from the environment unless SetPersistentDataPath() ran before, and marks it as used.
 */
#include "save/data_path.h"

#include <cstdlib>
#include <optional>

#include "ground/logger.h"

namespace fs = std::filesystem;

namespace {

struct State {
  std::optional<fs::path> chosen;
  bool used = false;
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
