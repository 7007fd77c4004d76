#include <SDL.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/app_options.h"
#include "app/input_script.h"
#include "app/renderer.h"
#include "app/screenshot.h"
#include "app/text_rasterizer.h"
#include "app/window.h"
#include "rules/def.h"
#include "services/logger.h"

namespace {

CubeKind kindOf(int type) {
  switch (type) {
    case Def::BLOCK_TYPE_COIN: return CubeKind::Coin;
    case Def::BLOCK_TYPE_QUESTION: return CubeKind::Question;
    case Def::BLOCK_TYPE_BRICK: return CubeKind::Brick;
    case Def::BLOCK_TYPE_BOMB: return CubeKind::Bomb;
    case Def::BLOCK_TYPE_HORIZONTAL: return CubeKind::Horizontal;
    case Def::BLOCK_TYPE_VERTICAL: return CubeKind::Vertical;
    case Def::BLOCK_TYPE_BLOCK: return CubeKind::RealBrick;
    case Def::BLOCK_TYPE_DOUBLE: return CubeKind::Double;
    default: return CubeKind::Normal;
  }
}

void staticGallery(DrawList& list, double t) {
  list.clear();
  list.background.visible = true;
  list.background.tilingOffset = {1, 1, float(t / 10.0 - int(t / 10.0)), 0};
  int i = 0;
  for (const auto& [type, bc] : Def::blockColors()) {
    const int col = i % 6, row = 8 - i / 6;
    ++i;
    CubeDraw c;
    const glm::vec3 p(col * 0.465f - 1.1625f, row * 0.465f + 0.225f, 5.f);
    c.world = glm::scale(glm::translate(glm::mat4(1.f), p), glm::vec3(0.45f));
    c.color = {bc.color.r, bc.color.g, bc.color.b, bc.color.a};
    c.label = bc.name;
    c.labelColor = {bc.labelColor.r, bc.labelColor.g, bc.labelColor.b, bc.labelColor.a};
    c.outline = bc.outline;
    c.kind = kindOf(type);
    list.cubes.push_back(c);
  }
  LineDraw l;
  for (int k = 0; k < 30; ++k) {
    const float s = float(k) / 29.f;
    l.points.push_back({-1.f + 2.f * s, -0.5f + 3.f * s - 2.5f * s * s, 2.f + 3.f * s});
  }
  l.width = 0.08f;
  l.textured = true;
  l.texOffset = float(t);
  l.gradient = {{0, {1, 1, 1, 0.2f}}, {1, {1, 1, 1, 1}}};
  list.lines.push_back(l);
  UiDraw bar;
  bar.rect = {20, 20, 500, 90};
  bar.color = {0, 0, 0, 0.45f};
  bar.cornerRadius = 24;
  list.ui.push_back(bar);
  UiDraw title;
  title.kind = UiDraw::Kind::Label;
  title.rect = {20, 20, 500, 90};
  title.text = "方块图鉴 Gallery";
  title.fontPx = 40;
  list.ui.push_back(title);
}

}  // namespace

int main(int argc, char** argv) {
  const ParsedOptions parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok()) {
    std::fprintf(stderr, "mergewall: %s\n%s", parsed.error.c_str(), UsageText().c_str());
    return 2;
  }
  const AppOptions& opt = parsed.options;
  if (opt.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (opt.version) {
    std::printf("mergewall %s\n", MERGEWALL_VERSION);
    return 0;
  }
  Logger::isOn(true);
  Window window("mergewall", opt.windowWidth, opt.windowHeight);
  if (!window.ok()) {
    std::fprintf(stderr, "mergewall: %s\n", window.error().c_str());
    return 1;
  }
  TextRasterizer text;
  Renderer renderer(text);
  if (!renderer.ok()) {
    std::fprintf(stderr, "mergewall: shaders failed to build (see the log)\n");
    return 1;
  }
  DrawList list;
  std::vector<ScreenshotRequest> shots = opt.screenshots;
  const Uint64 start = SDL_GetPerformanceCounter();
  const double freq = double(SDL_GetPerformanceFrequency());
  bool running = true;
  while (running) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) running = false;
    const double now = double(SDL_GetPerformanceCounter() - start) / freq;
    staticGallery(list, now);
    int w = 0, h = 0;
    window.drawableSize(w, h);
    renderer.Render(list, w, h);
    for (auto it = shots.begin(); it != shots.end();) {
      if (it->time <= now) {
        SaveScreenshot(it->file, w, h);
        it = shots.erase(it);
      } else {
        ++it;
      }
    }
    window.swap();
    if (opt.quitAfter && now >= *opt.quitAfter) running = false;
  }
  return 0;
}
