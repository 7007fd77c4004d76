// What the wall shows while aiming is where a release fires: the highlighted cell, the
// bomb's outline and the arc's colour, however long the finger rests before it lifts.
#include <ostream>
#include <string>

#include "game/game_fixture.h"
#include "rules/xm_utils.h"

namespace {

constexpr int B = Def::BLOCK_TYPE_BRICK;
constexpr int R = Def::BLOCK_TYPE_BLOCK;

struct AimCase {
  int fireType;
  glm::vec2 dragStep;  // pixels per frame
  int restFrames;      // frames between the last move and the release
};

void PrintTo(const AimCase& k, std::ostream* os) {
  *os << "type " << k.fireType << ", drag " << k.dragStep.x << "," << k.dragStep.y << ", rest " << k.restFrames;
}

std::string Name(const ::testing::TestParamInfo<AimCase>& info) {
  const AimCase& k = info.param;
  const std::string kind = k.fireType == Def::BLOCK_TYPE_BOMB         ? "Bomb"
                           : k.fireType == Def::BLOCK_TYPE_HORIZONTAL ? "Horizontal"
                           : k.fireType == Def::BLOCK_TYPE_VERTICAL   ? "Vertical"
                                                                      : "Number";
  return kind + (k.dragStep.x != 0 ? "Across" : "Up") + "Rest" + std::to_string(k.restFrames);
}

class AimReleaseTest : public GameTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimReleaseTest, ReleaseFiresAtTheShownCell) {
  const AimCase k = GetParam();
  PlayerData data;
  // Bricks and real bricks between numbers, so the arc's colour changes from cell to cell.
  data.gameData = GameWith(Rows({{0, B, 1, R, 2, 3}, {R, 0, B, 1, R, 2}, {1, 2, 0, B, 3, R}, {2, R, 3, 0, B, 1}}));
  SaveRecord(data);
  Load();
  c().ChangeFireType(k.fireType, false);
  const int start = 8;  // row 1, column 2
  AimAt(start);
  glm::vec2 finger = kPlace;
  world->touch.TouchDown(1, finger);
  Frame();
  ASSERT_TRUE(c().IsTargeting());

  // Drag until the aim point has crossed into the next cell, then rest.
  int frames = 0;
  while (Wall::Position2Index(screen->Target().AimingPoint()) == start && frames++ < 300) {
    finger += k.dragStep;
    world->touch.TouchMove(1, finger);
    Frame();
  }
  ASSERT_NE(Wall::Position2Index(screen->Target().AimingPoint()), start) << "the drag never left the cell";
  for (int i = 0; i < k.restFrames; ++i) Frame();

  // What the last drawn frame showed.
  const int shown = wall().ShownIndex();
  const bool shownNor = c().aiming().IsNor();
  const std::vector<glm::vec3> outline = wall().AreaPosList();
  ASSERT_NE(shown, Wall::targeting_none);

  if (k.restFrames == 0) {
    finger += k.dragStep;  // lifted in the frame of one more move
    world->touch.TouchMove(1, finger);
  }
  world->touch.TouchUp(1, finger);
  Frame();
  ASSERT_EQ(c().fireState(), FireState::FIRE);
  const int fired = wall().TargetIndex();
  EXPECT_EQ(fired, shown);
  EXPECT_EQ(shownNor, XMUtils::ValidShoot(k.fireType, wall().Grid()[fired])) << "the arc's colour is the fired cell's";
  if (k.fireType == Def::BLOCK_TYPE_BOMB) {
    wall().ShowArea(k.fireType, fired);
    EXPECT_EQ(outline, wall().AreaPosList()) << "the outline surrounds the fired cell";
  }
  ASSERT_GE(RunUntilSettled(), 0);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

std::vector<AimCase> Cases() {
  std::vector<AimCase> cases;
  for (int type : {1, Def::BLOCK_TYPE_BOMB, Def::BLOCK_TYPE_HORIZONTAL, Def::BLOCK_TYPE_VERTICAL}) {
    for (glm::vec2 step : {glm::vec2(6, 0), glm::vec2(0, -6)}) {
      for (int rest : {0, 1, 9}) cases.push_back({type, step, rest});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryKindAndRest, AimReleaseTest, ::testing::ValuesIn(Cases()), Name);

}  // namespace

namespace {

// Aimed at an empty cell high above a column, a numbered block is shown, drawn, fired
// and landed at the cell where it comes to rest, on the column's top block; the next aim
// starts from there. A bomb acts where it is aimed, in the air too.
TEST_F(GameTest, AnAimHighAboveAColumnShowsAndFiresAtTheCellWhereTheBlockComesToRest) {
  PlayerData data;
  data.gameData = GameWith(Rows({{0, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 0}}));
  SaveRecord(data);
  Load();
  c().ChangeFireType(3, false);
  const int air = 6 * 6 + 2, rest = 6 * 2 + 2;  // column 2 is two high
  AimAt(air);
  Down();
  EXPECT_EQ(wall().ShownIndex(), rest);
  const glm::vec3 launch = wall().GetAimingBlockPos();
  const std::vector<glm::vec3>& arc = screen->Root().Find("arc")->As<eng::LineStrip>()->points;
  ASSERT_FALSE(arc.empty());
  EXPECT_NEAR(glm::distance(arc.back(), launch), 0, 1e-3f) << "the arc ends on the resting cell";
  Up();
  ASSERT_EQ(c().fireState(), FireState::FIRE);
  EXPECT_EQ(wall().TargetIndex(), rest);
  ASSERT_GE(RunUntilSettled(), 0);
  EXPECT_EQ(wall().LastGet()->index, rest);
  EXPECT_TRUE(errors.empty()) << errors.front();  // no flight that missed the aim target
  EXPECT_EQ(Wall::Position2Index(screen->Target().AimingPoint()), rest) << "the next aim starts where it went";

  c().ChangeFireType(Def::BLOCK_TYPE_BOMB, false);
  AimAt(air);
  Down();
  EXPECT_EQ(wall().ShownIndex(), air);
  Up();
  EXPECT_EQ(wall().TargetIndex(), air);
  ASSERT_GE(RunUntilSettled(), 0);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
