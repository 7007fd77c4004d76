#pragma once
// Helpers for the tests that run the real binary (under Xvfb where it needs a window).
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>

#include "e2e_run.h"

namespace e2e {

struct Shot {
  int w = 0, h = 0;
  std::unique_ptr<unsigned char, decltype(&stbi_image_free)> px{nullptr, stbi_image_free};
  glm::ivec3 at(glm::vec2 p) const {
    const int x = int(p.x), y = int(p.y);
    const unsigned char* q = px.get() + (size_t(y) * size_t(w) + size_t(x)) * 3;
    return {q[0], q[1], q[2]};
  }
};

inline Shot LoadShot(const std::filesystem::path& png) {
  Shot shot;
  int n = 0;
  shot.px.reset(stbi_load(png.string().c_str(), &shot.w, &shot.h, &n, 3));
  return shot;
}

inline bool HaveWindowManager() { return std::system("command -v openbox >/dev/null 2>&1") == 0; }

}  // namespace e2e
