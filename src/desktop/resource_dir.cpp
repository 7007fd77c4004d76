#include "desktop/resource_dir.h"

#include <SDL.h>

#include <filesystem>

namespace fs = std::filesystem;

std::string ChooseResourceDir(const std::string& option, const std::string& exeDir, const std::string& installed,
                              const std::string& builtDir) {
  if (!option.empty()) return option;
  if (!exeDir.empty()) {
    const fs::path beside = fs::path(exeDir) / installed;
    std::error_code ec;
    if (fs::is_directory(beside / "snd", ec)) return beside.lexically_normal().string();
  }
  return builtDir;
}

std::string FindResourceDir(const std::string& option) {
  std::string exeDir;
  if (option.empty()) {
    if (char* base = SDL_GetBasePath()) {
      exeDir = base;
      SDL_free(base);
    }
  }
  return ChooseResourceDir(option, exeDir, MERGEWALL_INSTALLED_RES_DIR, MERGEWALL_DEFAULT_RES_DIR);
}
