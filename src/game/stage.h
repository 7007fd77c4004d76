#pragma once
#include <memory>

#include "engine/node.h"
#include "engine/screen.h"
#include "scene/background.h"

// What every screen with the wall stands on, laid out as the game has it
// (play/game_layout.h): the camera at the game's place (the screen's own camera looks
// through it), the scrolling background and the wall's group with the dark pane behind
// the 6 x 9 cells. The red line along the pane's top edge, where a rising block ends the
// game, is left out where no game is played to it. The nodes are the screen's; start
// `background` with the screen.
struct Stage {
  eng::Node& camera;
  eng::Node& walls;
  std::unique_ptr<Background> background;
};

enum class RedLine { Shown, Left };

Stage BuildStage(eng::Screen& screen, const char* wallsName, RedLine redLine = RedLine::Shown);
