#include "app/resource_dir.h"

#include <SDL.h>

#include <filesystem>

namespace fs = std::filesystem;

std::string ChooseResourceDir(const std::string& option, const std::string& exeDir, const std::string& builtDir) {
  if (!option.empty()) return option;
  if (!exeDir.empty()) {
    const fs::path installed = fs::path(exeDir) / ".." / "share" / "mergewall";
    std::error_code ec;
    if (fs::is_directory(installed / "snd", ec)) return installed.lexically_normal().string();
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
  return ChooseResourceDir(option, exeDir, MERGEWALL_DEFAULT_RES_DIR);
}
