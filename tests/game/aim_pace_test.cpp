// The aim is the same however often the screen reports a moving finger: phones send a
// move every frame or every few frames, and the same drag must aim at the same cell.
#include <cmath>
#include <ostream>

#include "game/game_fixture.h"
#include "play/aim_drag.h"
#include "play/aiming_target.h"

namespace {

struct Drag {
  int from, to;  // the cells under the finger's start and end
  float seconds;
};

void PrintTo(const Drag& d, std::ostream* os) { *os << d.from << " -> " << d.to << " in " << d.seconds << " s"; }

class AimPaceTest : public GameTest, public ::testing::WithParamInterface<Drag> {
 protected:
  glm::vec2 onScreen(int cell) const {
    return ScreenPointOf(Wall::Index2Position(cell), WallView{screen->camera, screen->Walls(), kScreen});
  }

  // The drag from the aim on `d.from`, the finger reported every `every` frames (and at
  // its last place), then at rest for `rest` frames. Answers the cell shown then; the
  // touch is taken away, so nothing is fired.
  int drag(const Drag& d, int every, int rest) {
    AimAt(d.from);
    const glm::vec2 a = onScreen(d.from), b = onScreen(d.to);
    world->touch.TouchDown(1, a);
    Frame();
    const int frames = static_cast<int>(std::lround(d.seconds * 60));
    for (int i = 1; i <= frames; ++i) {
      if (i % every == 0 || i == frames) world->touch.TouchMove(1, a + (b - a) * (float(i) / float(frames)));
      Frame();
    }
    for (int i = 0; i < rest; ++i) Frame();
    const int shown = wall().ShownIndex();
    screen->Input().CancelTouch();
    world->touch.TouchUp(1, b);  // no longer the game's: its lift fires nothing
    Frame();
    return shown;
  }
};

TEST_P(AimPaceTest, TheSameDragAimsAtTheSameCellAtAnyPaceOfMoves) {
  const Drag d = GetParam();
  PlayerData data;
  // Six full rows: every cell the drags end on holds a block.
  data.gameData = GameWith(
      Rows({{0, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 0}, {2, 3, 4, 5, 0, 1}, {3, 4, 5, 0, 1, 2}, {4, 5, 0, 1, 2, 3}, {5, 0, 1, 2, 3, 4}}));
  SaveRecord(data);
  Load();
  // A phone's pace: a move every frame, every third, every sixth frame. The marker takes
  // up a move over the frames to the next, so it rests once a sixth of a second passed.
  for (int every : {1, 3, 6}) {
    EXPECT_EQ(drag(d, every, 6), d.to) << "a move every " << every << " frames";
  }
  // At one move a frame the marker keeps to the finger: no rest is needed.
  EXPECT_EQ(drag(d, 1, 0), d.to);
  EXPECT_EQ(c().fireState(), FireState::READY) << "nothing was fired";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Drags, AimPaceTest,
                         ::testing::Values(Drag{8, 10, 0.15f}, Drag{8, 10, 0.5f}, Drag{8, 26, 0.15f}, Drag{8, 26, 1.0f},
                                           Drag{8, 33, 0.3f}, Drag{26, 2, 0.5f}, Drag{33, 6, 0.3f}));

}  // namespace
