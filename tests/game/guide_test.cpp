// The first game's tutorial on the real Game screen: the fixed wall and fire sequence,
// the guided refills, a wrong-cell shot in every step, the end of the tutorial.
#include <fstream>
#include <iterator>
#include <optional>

#include "game/game_fixture.h"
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
    return {wall().Grid().gridType, c().FireQueue(), guide().StepIndex(), FileBytes(), GameController::gameData().score};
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
