#include "game/stage.h"

#include "engine/world.h"
#include "play/game_layout.h"

namespace {

eng::Quad flat(glm::vec2 size, eng::Color color) {
  eng::Quad q;
  q.size = size;
  q.color = color;
  return q;
}

}  // namespace

Stage BuildStage(eng::Screen& screen, const char* wallsName, RedLine redLine) {
  eng::Node& cam = screen.Root().CreateChild("Main Camera");
  cam.localPosition = game_layout::kCameraPosition;
  cam.SetLocalEuler({game_layout::kCameraPitch, 0, 0});
  screen.camera.node = &cam;
  screen.camera.fovY = game_layout::kFovY;

  eng::Node& bg = screen.Root().CreateChild("bg");
  bg.drawable = eng::Quad{{1, 1}, {1, 1, 1, 1}, "bg", Background::kScrollMaterial};
  auto background = std::make_unique<Background>(bg, screen.world.tweens);

  eng::Node& walls = screen.Root().CreateChild(wallsName);
  walls.localPosition = game_layout::kWallPosition;
  eng::Node& pane = walls.CreateChild("pane");
  pane.localPosition = game_layout::kPaneCenter;
  pane.drawable = flat(game_layout::kPaneSize, {0, 0, 0.04f, 0.45f});
  if (redLine == RedLine::Shown) {
    eng::Node& line = walls.CreateChild("red line");
    line.localPosition = game_layout::kRedLine;
    line.drawable = flat({game_layout::kPaneSize.x, game_layout::kRedLineThickness}, {1, 0.2f, 0.2f, 0.9f});
  }
  return {cam, walls, std::move(background)};
}
