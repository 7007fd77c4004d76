/*
 * Builds a store's paths; doing so reads the persistent data directory and thereby settles it.
 */
#include "save/store_paths.h"

#include "save/data_path.h"
#include "ground/logger.h"

StorePaths MakeStorePaths(std::string_view owner, std::string_view folder, std::string_view file) {
  Logger::LogFormat("{0} static constructor", owner);
  const auto dir = PersistentDataPath() / folder;
  return {dir, dir / file};
}
