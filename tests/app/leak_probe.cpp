// A child for the leak check's own test: it opens the game's window and GL context and
// a font as the game does, so the system libraries leave what they leave at exit, and
// with --leak it also loses one allocation of its own, which must still be reported.
#include <cstdio>
#include <cstring>
#include <memory>

#include "render/text_rasterizer.h"
#include "desktop/window.h"

namespace {

// Out of line, so no pointer to the block is left in main's frame at exit.
[[gnu::noinline]] void loseBlock() {
  auto block = std::make_unique<char[]>(48);
  std::snprintf(block.get(), 48, "lost on purpose");
  std::printf("%s\n", block.release());
}

}  // namespace

int main(int argc, char** argv) {
  const bool leak = argc > 1 && std::strcmp(argv[1], "--leak") == 0;
  Window window("leak probe", 320, 240);
  if (!window.ok()) {
    std::fprintf(stderr, "leak probe: %s\n", window.error().c_str());
    return 1;
  }
  TextRasterizer text;
  (void)text.Render("probe", 24);
  for (int frame = 0; frame < 3; ++frame) window.swap();
  if (leak) loseBlock();
  return 0;
}
