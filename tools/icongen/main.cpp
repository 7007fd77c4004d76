// Writes the game's icon as PNGs, one per size, for the install's icon theme folders:
// mw_icongen OUT_DIR  ->  OUT_DIR/NxN/apps/mergewall.png
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/app_icon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mw_icongen OUT_DIR\n");
    return 2;
  }
  for (const int size : kAppIconSizes) {
    const std::string n = std::to_string(size);
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / (n + "x" + n) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string file = (dir / "mergewall.png").string();
    std::string error = ec ? ec.message() : "";
    if (ec || !DrawAppIcon(size).writePng(file, error)) {
      std::fprintf(stderr, "mw_icongen: cannot write %s: %s\n", file.c_str(), error.c_str());
      return 1;
    }
  }
  return 0;
}
