// The checks the player runs after every shot find each kind of fault they are for, on
// the real game screen, and find nothing on a sound one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>

#include "bot_ads.h"
#include "checks.h"
#include "debug/test.h"
#include "engine/world.h"
#include "game/game_root.h"
#include "game/game_screen.h"
#include "play/game_controller.h"
#include "rules/def.h"
#include "rules/xm_get.h"
#include "save/ads_data_mgr.h"
#include "save/data_mgr.h"
#include "save/private_data_dir.h"
#include "ads/ads_helper.h"
#include "lang/lang_utils.h"
#include "engine/waiting_for.h"
#include "ui/game_ui.h"

namespace fs = std::filesystem;

namespace {

// Holds a real game screen that has just settled after its first shot, the moment at which the
// checks are meant to run. SetUp and TearDown also serve as a restart inside a test, so each must
// leave nothing behind for the other.
class ChecksTest : public ::testing::Test {
 public:
  // The data folder is chosen first, then the singletons are dropped and the old files deleted, so
  // that DataMgr::Inst() starts from an empty folder instead of an earlier game.
  void SetUp() override {
    PrivateDataDir("autoplay-checks");
    fresh();
    fs::remove_all(DataMgr::pdDir());
    DataMgr::Inst().Guided(true);  // an ordinary game, not the first game's tutorial
    LangUtils::SetLanguageSource([] { return SystemLanguage::English; });
    world = std::make_unique<eng::World>(nullptr, std::make_unique<SystemRandom>(5u));
    world->SetScreenSize({1080, 1920});
    AdsHelper::instance().UseAds(std::make_unique<BotAds>(world->scheduler, [] { return AdOutcome::Earned; }));
    Utils::UseScheduler(&world->scheduler);
    game::RegisterScreens(*world);
    world->screens.Load(GameScreen::kName);
    // A frame of zero length comes before the current screen is read, so no game time passes in
    // between.
    world->Frame(0);
    screen = dynamic_cast<GameScreen*>(world->screens.Current());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(ready());
    // One shot, so the game is on disk as after every shot.
    const glm::vec3 cell = Wall::Index2Position(13);
    // The target is put on the cell directly, so the shot does not depend on where the touch below
    // would aim.
    screen->Target()._GuideRealPos(cell);
    screen->Target().LogicPos(cell);
    world->touch.TouchDown(1, {540, 1100});
    world->Frame(1.0f / 60);
    world->touch.TouchUp(1, {540, 1100});
    world->Frame(1.0f / 60);
    // Shows that lifting the finger really fired. Without this, ready() could return at once on a
    // game that never left READY, and the tests would run without a saved shot.
    ASSERT_EQ(screen->Controller().fireState(), FireState::FIRE);
    ASSERT_TRUE(ready());
  }
  // Steps the game until it is in normal play, ready to fire and not replaying, all at once. It
  // looks before it steps, so a settled game gets no extra frame, and it gives up with false after
  // 1200 frames, which is 20 seconds of game time.
  bool ready() {
    for (int i = 0; i < 1200; ++i) {
      const GameController& c = screen->Controller();
      if (c.gameState() == GameState::NOR && c.fireState() == FireState::READY && !c.wall().Replaying()) return true;
      world->Frame(1.0f / 60);
    }
    return false;
  }
  // The game is torn down while its world still exists, then the world goes, and the singletons
  // last. The screen pointer is stale from here until SetUp assigns it again.
  void TearDown() override {
    game::Teardown(*world);
    world.reset();
    fresh();
  }
  // These singletons outlive the fixture, so coins, scores or adverts from one game would leak
  // into the next unless they are destroyed on both sides of it.
  static void fresh() {
    AdsHelper::destroy();
    DataMgr::destroy();
    AdsDataMgr::destroy();
    ::Test::destroy();
    LangUtils::destroy();
  }
  // Every check at once, as after a shot.
  std::string all() {
    GameController& c = screen->Controller();
    // The braced list runs all four checks before the loop looks at a result. When several find a
    // fault, the earliest in this order is the one returned.
    for (const std::string& e : {checks::ViewEqualsModel(c.wall()), checks::DiskEqualsModel(c), checks::QuietAndReady(*screen, *world),
                                 checks::MirrorsEqualStore(*screen)}) {
      if (!e.empty()) return e;
    }
    return {};
  }
  // Gives the first cell with a type from 0 to 9999, which passes over empty cells (-1) and the
  // special types from 10000 up. With no such cell it falls back to 0, so callers rely on the wall
  // holding at least one.
  int occupiedCell() const {
    const auto& grid = screen->Controller().wall().Grid().gridType;
    for (int i = 0; i < static_cast<int>(grid.size()); ++i) {
      if (grid[static_cast<std::size_t>(i)] >= 0 && grid[static_cast<std::size_t>(i)] < 10000) return i;
    }
    return 0;
  }

  std::unique_ptr<eng::World> world;
  // Owned by the world's screens, not by the fixture.
  GameScreen* screen = nullptr;
};

TEST_F(ChecksTest, EachFaultIsFoundAndASoundGameHasNone) {
  struct Case {
    const char* name;
    // Gets the fixture as an argument because the table is built once while the screen is rebuilt
    // for every row; a captured screen pointer would be stale.
    std::function<void(ChecksTest&)> breakIt;
    const char* found;  // in the text of the fault
  };
  // Each row breaks one thing and leaves its counterpart alone. The score row, for instance, adds
  // 5 in memory without saving, so the file is what disagrees.
  const std::vector<Case> cases{
      {"sound", [](ChecksTest&) {}, ""},
      {"a hidden block", [](ChecksTest& t) { t.screen->Controller().wall().BlockAt(t.occupiedCell())->node().SetActive(false); },
       "hidden"},
      {"a block off its centre",
       [](ChecksTest& t) { t.screen->Controller().wall().BlockAt(t.occupiedCell())->node().localPosition.x += 0.1f; },
       "off its centre"},
      {"a model change the view missed",
       [](ChecksTest& t) {
         Wall& w = t.screen->Controller().wall();
         const int i = t.occupiedCell();
         // The new type always differs from the old one: 3 becomes 4, 5 becomes 0 and 8 becomes 3.
         // Only the grid is told, so the block on show keeps its old look.
         w.Grid().setType(i, (w.Grid()[i] + 1) % 6);
       },
       "shows"},
      {"a score not saved", [](ChecksTest&) { DataMgr::Inst().GameData().score += 5; }, "disk: score"},
      {"a queue saved wrong",
       [](ChecksTest&) {
         // The number is raised, saved and lowered again, so memory ends as it began and only the
         // file is wrong: with a 2 in the queue, the file says 3.
         DataMgr::Inst().GameData().fireNums[0] += 1;
         DataMgr::Inst().SaveGame();
         DataMgr::Inst().GameData().fireNums[0] -= 1;
       },
       "queue"},
      {"a coin counter heading elsewhere", [](ChecksTest& t) { t.screen->Hud().UpdateCoin(DataMgr::Inst().Coin() + 7, true); },
       "coin counter"},
      {"coins spent behind the session's back", [](ChecksTest&) { DataMgr::Inst().AddCoin(-1, true); }, "mirror"},
      {"a pause left", [](ChecksTest& t) { t.screen->Controller().PauseGame(); }, "pause"},
      {"a fire block away from its point",
       [](ChecksTest& t) { t.screen->Controller().CurrentBlock().node().localPosition.y += 1; }, "fire: block 0"},
      {"a node at no place",
       [](ChecksTest& t) { t.screen->Root().CreateChild("lost").localPosition.x = std::numeric_limits<float>::quiet_NaN(); },
       "finite"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The framework has already run SetUp once before the body, so tearing down first keeps the
    // calls paired. The last row's game is left for the framework's own TearDown.
    TearDown();
    SetUp();
    // A fault found later can then only come from breakIt.
    ASSERT_EQ(all(), "") << "the game starts sound";
    k.breakIt(*this);
    const std::string found = all();
    // Searching for an empty string succeeds in any text, so the sound row needs an exact
    // comparison or it would pass with a fault reported.
    if (std::string(k.found).empty()) {
      EXPECT_EQ(found, "");
    } else {
      EXPECT_NE(found.find(k.found), std::string::npos) << found;
    }
  }
}

TEST(AutoplayChecks, TheQueueMustMoveOnePlaceOn) {
  struct Case {
    std::vector<int> before, after;
    bool ok;
  };
  // The front block must be gone and the others keep their order, with or without a new one at the
  // end: {1, 2, 3} may become {2, 3} or {2, 3, 4}. {3, 2, 4} breaks the order and {2} has lost a
  // block.
  const std::vector<Case> cases{{{1, 2, 3}, {2, 3}, true},     {{1, 2, 3}, {2, 3, 4}, true}, {{1, 2, 3}, {1, 2, 3}, false},
                                {{1, 2, 3}, {3, 2, 4}, false}, {{1, 2}, {2, 3}, false},      {{1, 2, 3}, {2}, false}};
  for (const Case& k : cases) EXPECT_EQ(checks::QueueMoved(k.before, k.after).empty(), k.ok);
}

// A record with one pass: its merges' centres, its 4096 clears' removed cells, whether
// real bricks went.
XMGet record(XMFType kind, int toType, std::vector<XMFMark> removed, std::vector<int> centres,
             std::vector<int> clearedTypes, bool realBricks) {
  XMMerge pass;
  // A merge to type t is made of a centre of type t and one block of type t - 1 moving into it, so
  // a centre of 8 comes with a moving 7.
  for (int t : centres) pass.AddMerge({XMMark(MarkType::CENTER, t, 3, 3), XMMark(MarkType::MOVE, t - 1, 9, 3)});
  if (!clearedTypes.empty()) {
    // The clearing block leads the list and the cells it removes follow as separate marks.
    XMMarkList clear{XMMark(MarkType::CLEAR, 11, 4, 4)};
    for (int t : clearedTypes) clear.emplace_back(MarkType::ELIMATE, t, 5, 5);
    pass.AddClear(clear);
  }
  if (realBricks) pass.SetRBClearList({XMMark(MarkType::ELIMATE, Def::BLOCK_TYPE_BLOCK, 20, 20)});
  std::vector<XMMergeFill> stages{XMMergeFill({pass}, {}, static_cast<int>(centres.size()), 0, false)};
  return XMGet(kind, 2, 3, toType, std::move(removed), std::move(stages), static_cast<int>(centres.size()), 0, 0, false);
}

TEST(AutoplayChecks, RewardsFollowTheRecordsOrder) {
  const int Q = Def::BLOCK_TYPE_QUESTION;
  const XMFMark question(XMFType::BOMB, Q, -1, 8), coin(XMFType::BOMB, Def::BLOCK_TYPE_COIN, -1, 9),
      brick(XMFType::DOUBLE_NOR, Def::BLOCK_TYPE_BLOCK, -1, 20);
  struct Case {
    const char* name;
    XMGet get;
    std::vector<int> earned;
  };
  // In the first row the kicked question comes first, then the merges to 8 and 7, while the merge
  // to 3 earns nothing. Coins earn nothing here either, and a merge to 10 counts only if the pass
  // also removes real bricks.
  const std::vector<Case> cases{
      {"a kicked question, then the chain's props", record(XMFType::KICK_QUESTION, Q, {}, {8, 7, 3}, {}, false), {Q, 8, 7}},
      {"a bomb's questions before its chain", record(XMFType::BOMB, -1, {coin, question, question}, {9}, {}, false), {Q, Q, 9}},
      {"a 1024 names real bricks only when they go", record(XMFType::MERGE, 4, {}, {10}, {}, false), {}},
      {"a 1024 that breaks real bricks", record(XMFType::MERGE, 4, {}, {10}, {}, true), {10}},
      {"a double to 512 with its questions", record(XMFType::DOUBLE_NOR, 9, {question}, {}, {}, false), {9, Q}},
      {"a double to 1024 that takes real bricks", record(XMFType::DOUBLE_NOR, 10, {brick}, {}, {}, false), {10}},
      {"a 4096's clear takes a question after the merges", record(XMFType::MERGE, 4, {}, {7}, {3, Q, Def::BLOCK_TYPE_COIN}, false), {7, Q}},
      {"a brick's removal earns nothing", record(XMFType::ELIMATE_BRICK, -1, {question}, {}, {}, false), {}},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(checks::EarnedRewards(k.get), k.earned) << k.name;
    EXPECT_EQ(checks::RewardsInOrder(k.get, k.earned), "") << k.name;
    if (k.earned.size() < 2) continue;
    std::vector<int> swapped = k.earned;
    std::swap(swapped.front(), swapped.back());
    // A list with equal ends swaps into itself and would rightly be accepted, so only a real
    // change of order must be refused.
    if (swapped != k.earned) {
      EXPECT_NE(checks::RewardsInOrder(k.get, swapped), "") << k.name;
    }
  }
  EXPECT_NE(checks::RewardsInOrder(cases[0].get, {Q, 8}), "") << "a reward left out";
}

}  // namespace
