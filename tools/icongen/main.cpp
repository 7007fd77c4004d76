// Writes the game's icon as PNGs, one per size, for the install's icon theme folders:
//   mw_icongen OUT_DIR        ->  OUT_DIR/NxN/apps/mergewall.png
// or the browser page's icons (its manifest names them):
//   mw_icongen --web OUT_DIR  ->  OUT_DIR/icon-192.png, icon-512.png, icon-maskable-512.png
#include <cstdio>
#include <filesystem>
#include <string>

#include "render/app_icon.h"

namespace {

bool write(const RgbaImage& image, const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::string error = ec ? ec.message() : "";
  if (!ec && image.writePng(file.string(), error)) return true;
  std::fprintf(stderr, "mw_icongen: cannot write %s: %s\n", file.c_str(), error.c_str());
  return false;
}

// A launcher may cut a maskable icon to any shape inside the middle 80 %: the icon sits
// there on the page's own background colour, which fills the rest.
RgbaImage maskable(int size) {
  const Rgba background{0x1b, 0x1d, 0x2b, 0xff};
  RgbaImage out(size, size, background);
  const int inner = size * 4 / 5;
  const int at = (size - inner) / 2;
  const RgbaImage icon = DrawAppIcon(inner);
  for (int y = 0; y < inner; ++y)
    for (int x = 0; x < inner; ++x) {
      const Rgba c = icon.at(x, y);
      out.blend(at + x, at + y, {c.r, c.g, c.b, 255}, float(c.a) / 255.f);
    }
  return out;
}

int web(const std::filesystem::path& dir) {
  const bool ok = write(DrawAppIcon(192), dir / "icon-192.png") && write(DrawAppIcon(512), dir / "icon-512.png") &&
                  write(maskable(512), dir / "icon-maskable-512.png");
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--web") return web(argv[2]);
  if (argc != 2) {
    std::fprintf(stderr, "usage: mw_icongen OUT_DIR | mw_icongen --web OUT_DIR\n");
    return 2;
  }
  for (const int size : kAppIconSizes) {
    const std::string n = std::to_string(size);
    if (!write(DrawAppIcon(size), std::filesystem::path(argv[1]) / (n + "x" + n) / "apps" / "mergewall.png")) return 1;
  }
  return 0;
}
