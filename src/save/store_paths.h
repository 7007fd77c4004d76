#pragma once
#include <filesystem>
#include <string_view>

// Where a store keeps its file: `folder` under the persistent data directory.
struct StorePaths {
  std::filesystem::path dir;
  std::filesystem::path file;
};

// Computes the paths of a store once per process, logging "<owner> static constructor".
StorePaths MakeStorePaths(std::string_view owner, std::string_view folder, std::string_view file);
