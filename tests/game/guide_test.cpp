// The first game's tutorial on the real Game screen: the fixed wall and fire sequence,
// the guided refills, a wrong-cell shot in every step, the end of the tutorial.
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

#include "game/game_fixture.h"
#include "play/aim_drag.h"
#include "play/aiming_target.h"
#include "play/line_aiming.h"
#include "play/game_layout.h"
#include "play/guide_steps.h"
#include "ui/guide_layer.h"

namespace {

// The record file's bytes, or none while there is no file.
std::optional<std::string> FileBytes() {
  std::ifstream in(DataMgr::pdFile(), std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

::testing::AssertionResult Near(glm::vec3 a, glm::vec3 b) {
  if (glm::length(a - b) < 1e-3f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}

class GuideTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    tutorial = true;
  }
  GuideLayer& guide() { return *screen->Hud().Guide(); }

  // Everything a wrong-cell shot must leave as it was.
  struct Snapshot {
    std::vector<int> grid, queue;
    int step;
    std::optional<std::string> file;
    std::int64_t score;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot snap() {
    return {wall().Grid().gridType, c().FireQueue(), guide().StepIndex(), FileBytes(), c().gameData().score};
  }

  // The three blocks stand at their fire points at their sizes.
  ::testing::AssertionResult BlocksInPlace() {
    if (auto r = Near(c().CurrentBlock().node().WorldPosition(), game_layout::kFirePoints[0]); !r) return r << " (current)";
    const FireBlock& next = *c().WaitingBlocks().front();
    if (auto r = Near(next.node().WorldPosition(), game_layout::kFirePoints[1]); !r) return r << " (next)";
    if (auto r = Near(next.node().localScale, next.OriginScale() * FireBlock::fire2Scale); !r) return r << " (next scale)";
    if (auto r = Near(c().WaitingBlocks().back()->node().WorldPosition(), game_layout::kFirePoints[2]); !r)
      return r << " (spare)";
    return ::testing::AssertionSuccess();
  }
};

// Rows from row 0 upwards.
std::vector<int> Wall54(std::initializer_list<std::vector<int>> rows) { return Rows(rows); }

TEST_F(GuideTest, TheFixedSequenceWithAWrongCellShotInEveryStep) {
  Load();
  EXPECT_EQ(wall().Grid().gridType, GuideSteps::Level());
  EXPECT_EQ(c().FireQueue(), (std::vector<int>{3, 0, 10003}));
  ASSERT_TRUE(guide().Root().ActiveSelf());
  EXPECT_TRUE(guide().CanTouch());

  struct Step {
    int wrong, target;
    std::vector<int> queueAfter;  // current, next, spare; empty: drawn
    std::vector<int> wallAfter;   // empty: a normal refill
    std::int64_t scoreAfter;      // -1: not fixed
    LangID text;
  };
  const Step steps[] = {
      {10, 9, {0, 10003, 10003},
       Wall54({{5, 1, 4, 3, 4, 5}, {4, 2, -1, 6, 2, 3}, {10003, 3, -1, 3, 5, 0}, {4, -1, -1, -1, 1, 4}}), 252,
       LangID::guide_step_1},
      {14, 16, {10003, 10003, 0},
       Wall54({{1, 3, 0, 1, 2, 10002}, {5, 1, 4, 3, 6, 5}, {4, 2, -1, 6, -1, -1}, {10003, 3, -1, 3, -1, -1}, {4}}), 440,
       LangID::guide_step_2},
      {20, 18, {},
       Wall54({{2, 4, 1, 0, 3, 0}, {6, 1, 0, 1, 6, 10002}, {-1, 2, 4, 3, -1, 5}, {-1, 3, -1, 6, -1, -1},
               {-1, -1, -1, 3, -1, -1}}),
       688, LangID::guide_step_3},
      {0, 21, {}, {}, -1, LangID::guide_step_4},
  };
  for (int i = 0; i < 4; ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE(i + 1);
    ASSERT_EQ(guide().StepIndex(), i + 1);
    EXPECT_EQ(guide().target2(), s.target);
    EXPECT_EQ(guide().Text().label->text, LangUtils::localizedText(s.text));
    EXPECT_TRUE(guide().Mask().ActiveSelf());

    // A shot at another cell: the blocks come back and nothing else moves.
    const Snapshot before = snap();
    Shoot(s.wrong);
    ASSERT_EQ(c().fireState(), FireState::FIRE);
    EXPECT_FALSE(guide().Mask().ActiveSelf()) << "the hints go while the block flies";
    ASSERT_GE(RunUntilSettled(), 0);
    EXPECT_TRUE(snap() == before) << "a wrong cell changed the game";
    Run(0.15f);  // the next block's move back ends a little after it reports back
    EXPECT_TRUE(BlocksInPlace());
    EXPECT_TRUE(ViewEqualsModel(wall()));
    EXPECT_TRUE(guide().Mask().ActiveSelf()) << "the same step is shown again";
    EXPECT_TRUE(guide().GuideNode().ActiveSelf());

    // The step's own cell plays.
    Shoot(s.target);
    ASSERT_GE(RunUntilSettled(), 0);
    EXPECT_TRUE(ViewEqualsModel(wall()));
    if (!s.wallAfter.empty()) {
      EXPECT_EQ(wall().Grid().gridType, s.wallAfter);
    }
    if (s.scoreAfter >= 0) {
      EXPECT_EQ(RecordOnDisk().gameData.score, s.scoreAfter);
    }
    const std::vector<int> queue = c().FireQueue();
    if (!s.queueAfter.empty()) {
      EXPECT_EQ(queue, s.queueAfter);
    }
    EXPECT_EQ(RecordOnDisk().gameData.fireNums, queue);
    EXPECT_EQ(claims, 0) << "the tutorial forms nothing that earns a reward";
  }
  // The queue moved on by one: the last fixed type is current.
  EXPECT_EQ(c().FireQueue().front(), 0);
  EXPECT_TRUE(RecordOnDisk().guided);
  EXPECT_TRUE(guide().GuideDone());
  EXPECT_EQ(guide().StepIndex(), GuideSteps::kDoneIndex);
  EXPECT_FALSE(c().HasGuide());
  EXPECT_EQ(c().GuideFillType(0), -1);
  EXPECT_TRUE(screen->Hud().buttons.front()->button->interactable) << "props are usable after the tutorial";
  Run(GuideLayer::kFade + 0.1f);
  EXPECT_FALSE(guide().Root().ActiveSelf()) << "the layer has faded out";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GuideTest, ClosingMidwayStartsTheTutorialAgainOnItsWallWithNoScoreOfItsShots) {
  Load();
  Shoot(9);
  ASSERT_GE(RunUntilSettled(), 0);
  ASSERT_EQ(guide().StepIndex(), 2);
  EXPECT_EQ(RecordOnDisk().gameData.score, 252);
  EXPECT_EQ(RecordOnDisk().scoreBest, 0) << "a lesson's shot is no best";
  game::Teardown(*world);
  DataMgr::destroy();
  game::RegisterScreens(*world);
  Load();
  EXPECT_FALSE(RecordOnDisk().guided);
  EXPECT_EQ(guide().StepIndex(), 1);
  EXPECT_EQ(wall().Grid().gridType, GuideSteps::Level());
  const std::vector<int> queue = c().FireQueue();
  EXPECT_EQ(std::vector<int>(queue.begin(), queue.begin() + 3), (std::vector<int>{3, 0, 10003}));
  EXPECT_EQ(c().Score(), 0);
  EXPECT_EQ(c().ScoreBest(), 0);
  EXPECT_EQ(screen->Hud().labelScore().ToValue(), 0);
  // The first step again scores as the first time, not on top of it.
  Shoot(9);
  ASSERT_GE(RunUntilSettled(), 0);
  EXPECT_EQ(RecordOnDisk().gameData.score, 252);
  EXPECT_EQ(RecordOnDisk().scoreBest, 0);
}

TEST_F(GuideTest, TouchesOutsideTheGameAreaOrDuringTheFadeInAimNothing) {
  Load(false);
  Frame();
  ASSERT_FALSE(guide().CanTouch());
  // The fade-in is still running.
  Run(0.6f - GuideLayer::kFade);
  world->touch.TouchDown(1, kPlace), Frame();
  EXPECT_FALSE(c().IsTargeting());
  world->touch.TouchUp(1, kPlace), Frame();
  Run(GuideLayer::kFade);
  ASSERT_TRUE(guide().CanTouch());
  ASSERT_EQ(c().fireState(), FireState::READY);
  // On the bars: caught by the layer.
  for (const glm::vec2 at : {glm::vec2{540, 100}, glm::vec2{540, 1850}}) {
    world->touch.TouchDown(1, at), Frame();
    EXPECT_FALSE(c().IsTargeting()) << at.y;
    world->touch.TouchUp(1, at), Frame();
    EXPECT_EQ(c().fireState(), FireState::READY);
  }
  world->touch.TouchDown(1, kPlace), Frame();
  EXPECT_TRUE(c().IsTargeting()) << "the game area aims";
}

// A record that holds play past the lesson keeps its game whatever its `guided` reads (a
// file that holds it as 1): the saved wall, queue and score come back, no lesson.
TEST_F(GuideTest, ARecordWithAGamePastTheLessonResumesItWhateverGuidedReads) {
  std::vector<int> grid(54, -1);
  for (int i = 0; i < 12; ++i) grid[static_cast<std::size_t>(i)] = i % 5;
  Json record = ToJson(PlayerData{});
  record["guided"] = 1;
  record["scoreBest"] = 4800;
  record["gameData"]["score"] = 4800;
  record["gameData"]["grids"] = grid;
  record["gameData"]["fireNums"] = {2, 3, 4};
  std::filesystem::create_directories(DataMgr::pdDir());
  std::ofstream(DataMgr::pdFile(), std::ios::binary) << EncodeRecord(record);
  Load();
  EXPECT_FALSE(c().HasGuide());
  EXPECT_FALSE(guide().Root().ActiveSelf());
  EXPECT_EQ(wall().Grid().gridType, grid);
  EXPECT_EQ(c().Score(), 4800);
  const std::vector<int> queue = c().FireQueue();
  EXPECT_EQ(std::vector<int>(queue.begin(), queue.begin() + 3), (std::vector<int>{2, 3, 4}));
  Shoot(13);
  ASSERT_GE(RunUntilSettled(), 0);
  EXPECT_TRUE(RecordOnDisk().guided) << "the next save holds the flag as it should read";
  EXPECT_GE(RecordOnDisk().gameData.score, 4800);
}

// The record decides at the start of a game: reset in the middle of an ordinary game,
// it starts the tutorial with the next game, not midway through this one.
TEST_F(GuideTest, ARecordResetDuringAnOrdinaryGameLeavesTheTutorialToTheNextGame) {
  DataMgr::Inst().data.guided = true;
  Load();
  ASSERT_FALSE(c().HasGuide());
  Shoot(13);
  DataMgr::Clear();
  ASSERT_GE(RunUntilSettled(), 0);
  EXPECT_FALSE(c().HasGuide());
  EXPECT_FALSE(screen->Hud().HasGuide());
  EXPECT_FALSE(guide().Root().ActiveSelf());
  EXPECT_TRUE(screen->Hud().buttons.front()->button->interactable);
  game::Teardown(*world);
  game::RegisterScreens(*world);
  Load();
  EXPECT_EQ(guide().StepIndex(), 1);
  EXPECT_EQ(wall().Grid().gridType, GuideSteps::Level());
}

// While a guided block flies the hints are gone, but the HUD's buttons stay covered: a
// prop or a dialog would break the fixed sequence. At rest they are off as well.
TEST_F(GuideTest, NoHudButtonCanBePressedWhileTheTutorialRuns) {
  DataMgr::Inst().data.bombCnt = 2;
  Load();
  EXPECT_FALSE(Click("GameUI/bottom/bomb"));
  Shoot(9);
  ASSERT_EQ(c().fireState(), FireState::FIRE);
  ASSERT_FALSE(guide().Mask().ActiveSelf());
  eng::Widget& hudRoot = screen->Hud().Root();
  eng::Widget* const bg = guide().Root().Find("bg");
  for (const char* path : {"top/setting", "top/coin/add_coin", "bottom/bomb", "bottom/horizontal", "bottom/vertical",
                           "bottom/add_bomb", "top/score"}) {
    eng::Widget* w = hudRoot.Find(path);
    ASSERT_NE(w, nullptr) << path;
    const bool wasActive = w->ActiveSelf();
    w->SetActive(true);  // buttons the HUD shows later are covered too
    const glm::vec2 at = screen->UI().ScreenRect(*w).Center();
    EXPECT_EQ(screen->UI().HitTest(at), bg) << path;
    w->SetActive(wasActive);
  }
  ASSERT_GE(RunUntilSettled(), 0);
  EXPECT_FALSE(Click("GameUI/bottom/bomb"));
  EXPECT_EQ(c().propCnt(PropType::BOMB), 2);
}

}  // namespace

namespace {

// How people play the lesson: the finger put on the hand and drawn along its path, fast
// or slow, lifted at once or after a rest, on a small, a middling and a large window.
struct ByHand {
  glm::vec2 screen;
  float seconds;   // the drag, one move a frame
  int restFrames;  // before the lift; 0: lifted in the frame of the last move
};

void PrintTo(const ByHand& k, std::ostream* os) {
  *os << k.screen.x << "x" << k.screen.y << ", " << k.seconds << " s, rest " << k.restFrames;
}

class LessonByHandTest : public GuideTest, public ::testing::WithParamInterface<ByHand> {};

TEST_P(LessonByHandTest, EveryStepCountsWithTheHighlightOnItsCell) {
  const ByHand k = GetParam();
  world->SetScreenSize(k.screen);
  Load();
  for (int step = 1; step <= 4; ++step) {
    SCOPED_TRACE(testing::Message() << "step " << step);
    ASSERT_EQ(guide().StepIndex(), step);
    ASSERT_EQ(c().fireState(), FireState::READY);
    const auto hand = guide().Hand();
    ASSERT_TRUE(hand.has_value());
    world->touch.TouchDown(1, hand->from);
    Frame();
    ASSERT_TRUE(c().IsTargeting());
    const int frames = static_cast<int>(std::lround(k.seconds * 60));
    int shown = Wall::targeting_none;
    for (int i = 1; i <= frames; ++i) {
      world->touch.TouchMove(1, hand->from + (hand->to - hand->from) * (float(i) / float(frames)));
      if (i == frames && k.restFrames == 0) {
        shown = wall().ShownIndex();  // what the last drawn frame showed
        world->touch.TouchUp(1, hand->to);
      }
      Frame();
    }
    if (k.restFrames > 0) {
      for (int i = 0; i < k.restFrames; ++i) Frame();
      shown = wall().ShownIndex();
      world->touch.TouchUp(1, hand->to);
      Frame();
    }
    ASSERT_EQ(c().fireState(), FireState::FIRE);
    EXPECT_EQ(wall().TargetIndex(), shown) << "the shot goes to the highlighted cell";
    EXPECT_EQ(shown, guide().target2()) << "following the hand ends on the step's cell";
    ASSERT_GE(RunUntilSettled(), 0);
    ASSERT_EQ(guide().StepIndex(), step < 4 ? step + 1 : GuideSteps::kDoneIndex) << "the shot counted";
  }
  EXPECT_TRUE(RecordOnDisk().guided);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

std::vector<ByHand> ByHandCases() {
  std::vector<ByHand> cases;
  for (const glm::vec2 screen : {glm::vec2(360, 640), glm::vec2(540, 960), glm::vec2(1080, 1920)})
    for (const float seconds : {0.15f, 0.3f, 0.5f, 1.0f})
      for (const int rest : {0, 18}) cases.push_back({screen, seconds, rest});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(PeopleDrag, LessonByHandTest, ::testing::ValuesIn(ByHandCases()));

class LessonMarksTest : public GuideTest, public ::testing::WithParamInterface<glm::vec2> {
 protected:
  eng::Widget& hand() { return *guide().GuideNode().Find("hand"); }
  eng::Widget& frame() { return *guide().GuideNode().Find("frame"); }
  const eng::LineStrip& demoArc() { return screen->Demo().Strip(); }
};

// While the hand shows the move, it and its arc run and the target's frame is bright;
// once the player's finger is down, the demonstration stops, the target's frame goes
// quiet and the player's highlight and arc are the marks on the wall; an aim taken away
// shows the step again from its first cell. Resting on the target, the hand lies below
// the target's number.
TEST_P(LessonMarksTest, ThePlayersAimIsTheOneBrightMarkAndTheHandNeverCoversTheTarget) {
  const glm::vec2 size = GetParam();
  world->SetScreenSize(size);
  Load();
  const WallView view{screen->camera, screen->Walls(), size};
  for (int step = 1; step <= 4; ++step) {
    SCOPED_TRACE(testing::Message() << "step " << step);
    const int target = guide().target2();
    // The hand at rest on the target, its arc drawn.
    for (int i = 0; i < 60 && screen->Demo().TimeUsed() < 1.0f; ++i) Frame();
    ASSERT_TRUE(hand().ActiveSelf());
    EXPECT_FALSE(demoArc().points.empty());
    EXPECT_EQ(frame().image->color.a, 1.0f);
    const glm::vec2 centre = ScreenPointOf(Wall::Index2Position(target), view);
    const float cell = glm::length(ScreenPointOf(Wall::Index2Position(target % 6 < 5 ? target + 1 : target - 1), view) - centre);
    const eng::Rect number{centre - glm::vec2(0.4f, 0.3f) * cell, centre + glm::vec2(0.4f, 0.3f) * cell};
    const eng::Rect h = screen->UI().ScreenRect(hand());
    EXPECT_TRUE(h.max.y < number.min.y || h.min.x > number.max.x || h.max.x < number.min.x)
        << "the hand covers the number: hand " << h.min.x << "," << h.min.y << " - " << h.max.x << "," << h.max.y;

    // The finger down: one aim on the wall, the player's.
    world->touch.TouchDown(1, kPlace);
    Frame();
    ASSERT_TRUE(c().IsTargeting());
    EXPECT_TRUE(guide().PlayerAiming());
    EXPECT_FALSE(hand().ActiveSelf());
    EXPECT_TRUE(demoArc().points.empty());
    EXPECT_LT(frame().image->color.a, 0.6f) << "the target's frame is quiet";
    EXPECT_TRUE(frame().ActiveSelf());
    EXPECT_TRUE(wall().AimingBlock().ActiveSelf());
    EXPECT_FALSE(c().aiming().launchData().timeToTarget <= 0) << "the player's arc is drawn";

    // Taken away without a launch: the step again, the aim back where the hand starts.
    screen->Input().CancelTouch();
    world->touch.TouchUp(1, kPlace);
    Frame();
    EXPECT_FALSE(guide().PlayerAiming());
    EXPECT_TRUE(hand().ActiveSelf());
    EXPECT_EQ(Wall::Position2Index(screen->Target().AimingPoint()), guide().target1());
    EXPECT_EQ(c().fireState(), FireState::READY);

    Shoot(target);
    ASSERT_GE(RunUntilSettled(), 0);
  }
  EXPECT_TRUE(guide().GuideDone());
}

INSTANTIATE_TEST_SUITE_P(Windows, LessonMarksTest,
                         ::testing::Values(glm::vec2(360, 640), glm::vec2(540, 960), glm::vec2(1080, 1920)));

}  // namespace
