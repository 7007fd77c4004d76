#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/touch_source.h"
#include "engine/world.h"
#include "play/input_mgr.h"

namespace {

// A button covers the bottom 200 pixels of the screen.
struct InputMgrTest : ::testing::Test {
  eng::TouchSource touch;
  std::vector<std::string> log;
  eng::Subscription down, move, up, cancel;
  std::unique_ptr<InputMgr> input;

  void SetUp() override {
    touch.SetOverUiTest([](glm::vec2 p) { return p.y < 200; });
    input = InputMgr::Create(touch);
    input->MultiTouch(false);
    input->TouchOverGUI(false);
    down = input->OnTouchDown.Subscribe([this](eng::Finger& f) { log.push_back("down " + pos(f)); });
    move = input->OnTouchMove.Subscribe([this](eng::Finger& f) { log.push_back("move " + pos(f)); });
    up = input->OnTouchUp.Subscribe([this](eng::Finger& f) { log.push_back("up " + pos(f)); });
    cancel = input->OnTouchCancel.Subscribe([this](eng::Finger& f) { log.push_back("cancel " + pos(f)); });
  }
  static std::string pos(const eng::Finger& f) {
    return std::to_string(f.index) + "@" + std::to_string(int(f.screenPosition.x)) + "," +
           std::to_string(int(f.screenPosition.y));
  }
  void frame() { touch.Dispatch(); }
};

TEST_F(InputMgrTest, TouchStartingOnTheUiIsIgnoredEvenWhenDraggedOff) {
  touch.TouchDown(1, {100, 100});
  frame();
  touch.TouchMove(1, {100, 900});
  frame();
  touch.TouchUp(1, {100, 900});
  frame();
  EXPECT_TRUE(log.empty());

  input->TouchOverGUI(true);
  touch.TouchDown(2, {100, 100});
  frame();
  touch.TouchUp(2, {100, 100});
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"down 2@100,100", "up 2@100,100"}));
}

TEST_F(InputMgrTest, OnlyTheFirstFingerIsTrackedAndANewTouchIsNeededAfterIt) {
  touch.TouchDown(1, {500, 900});
  frame();
  touch.TouchDown(2, {600, 900});
  touch.TouchMove(1, {510, 900});
  frame();
  touch.TouchMove(2, {650, 950});
  frame();
  touch.TouchUp(1, {510, 900});
  frame();
  touch.TouchMove(2, {700, 950});  // still down, but never tracked
  frame();
  touch.TouchUp(2, {700, 950});
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"down 1@500,900", "move 1@510,900", "up 1@510,900"}));
}

TEST_F(InputMgrTest, ARestingFingerReportsNoMoves) {
  touch.TouchDown(1, {500, 900});
  frame();
  frame();
  touch.TouchMove(1, {520, 880});
  frame();
  frame();
  frame();
  touch.TouchMove(1, {520, 881});
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"down 1@500,900", "move 1@520,880", "move 1@520,881"}));
}

TEST_F(InputMgrTest, MultiTouchSwitchesEverythingOff) {
  input->MultiTouch(true);
  touch.TouchDown(1, {500, 900});
  frame();
  touch.TouchMove(1, {520, 900});
  frame();
  touch.TouchUp(1, {520, 900});
  frame();
  EXPECT_TRUE(log.empty());
}

// A finger held when its up can no longer be heard (disabled, switched to multi-touch,
// taken away by the platform) must not block the touches that follow. The fingers are
// the test's own objects, so the two can never share an address.
TEST_F(InputMgrTest, AFingerEndedWithoutAReportedUpFreesTheNextTouch) {
  struct Ending {
    const char* name;
    std::function<void(InputMgrTest&, eng::Finger&)> end;
    std::vector<std::string> expected;
  };
  const std::vector<Ending> endings{
      {"disabled",
       [](InputMgrTest& t, eng::Finger& f) {
         t.input->OnDisable();
         t.input->OnEnable();
         t.input->HandleFingerUp(f);  // from an older frame: no longer tracked
       },
       {"down 1@500,900", "down 2@600,900", "up 2@600,900"}},
      {"multi-touch",
       [](InputMgrTest& t, eng::Finger& f) {
         t.input->MultiTouch(true);
         t.input->HandleFingerUp(f);
         t.input->MultiTouch(false);
       },
       {"down 1@500,900", "down 2@600,900", "up 2@600,900"}},
      {"cancelled", [](InputMgrTest& t, eng::Finger& f) { t.input->HandleFingerCancel(f); },
       {"down 1@500,900", "cancel 1@500,900", "down 2@600,900", "up 2@600,900"}},
  };
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.name);
    log.clear();
    eng::Finger first, second;
    first.index = 1;
    first.startScreenPosition = first.screenPosition = {500, 900};
    second.index = 2;
    second.startScreenPosition = second.screenPosition = {600, 900};
    input->HandleFingerDown(first);
    e.end(*this, first);
    EXPECT_FALSE(input->Tracking());
    input->HandleFingerDown(second);
    input->HandleFingerUp(second);
    EXPECT_EQ(log, e.expected);
  }
}

TEST_F(InputMgrTest, TheSourcesCancelReachesTheTrackedFinger) {
  touch.TouchDown(1, {500, 900});
  frame();
  touch.CancelAll();
  touch.TouchUp(1, {500, 900});
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"down 1@500,900", "cancel 1@500,900"}));
}

// A restart: the new game screen and its manager are built while the old screen still
// lives; the old one's teardown must leave the new manager registered and listening.
struct GameLike : eng::Screen {
  explicit GameLike(eng::World& w) : eng::Screen(w), input(w.touch) {}
  ~GameLike() override { input.OnDisable(); }
  void Start() override { input.Start(); }
  InputMgr input;
};

TEST(InputMgrScreens, AfterARestartTheNewScreensManagerGetsTheTouches) {
  eng::World world;
  world.screens.Register("Game", [](eng::World& w) { return std::make_unique<GameLike>(w); });
  world.touch.SetMouseInput(true);
  world.screens.Load("Game");
  world.Frame(0.01f);
  auto* first = static_cast<GameLike*>(world.screens.Current());
  EXPECT_EQ(InputMgr::Inst(), &first->input);
  EXPECT_FALSE(world.touch.MouseInput());

  world.screens.Load("Game");
  world.Frame(0.01f);
  auto* second = static_cast<GameLike*>(world.screens.Current());
  ASSERT_NE(second, first);
  EXPECT_EQ(InputMgr::Inst(), &second->input);
  int downs = 0;
  auto sub = second->input.OnTouchDown.Subscribe([&](eng::Finger&) { ++downs; });
  world.touch.TouchDown(1, {500, 900});
  world.Frame(0.01f);
  EXPECT_EQ(downs, 1);

  world.screens.Clear();
  EXPECT_EQ(InputMgr::Inst(), nullptr);
}

// The registration belongs to whoever started last; an older manager going leaves it.
TEST(InputMgrScreens, AnOlderManagerGoingLeavesTheRegistrationAlone) {
  eng::TouchSource touch;
  auto older = InputMgr::Create(touch);
  auto newer = InputMgr::Create(touch);
  EXPECT_EQ(InputMgr::Inst(), newer.get());
  older.reset();
  EXPECT_EQ(InputMgr::Inst(), newer.get());
  newer.reset();
  EXPECT_EQ(InputMgr::Inst(), nullptr);
}

}  // namespace

namespace {

// A dialog opening over a held finger lets go of it: one cancel, then nothing of that
// finger, while the next touch is tracked as usual.
TEST_F(InputMgrTest, ACancelledTouchReportsNoMoveNorReleaseAndTheNextTouchGetsThrough) {
  touch.TouchDown(1, {500, 900});
  frame();
  input->CancelTouch();
  input->CancelTouch();  // nothing left to cancel
  touch.TouchMove(1, {520, 900});
  frame();
  touch.TouchUp(1, {520, 900});
  frame();
  touch.TouchDown(2, {600, 900});
  frame();
  touch.TouchUp(2, {600, 900});
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"down 1@500,900", "cancel 1@500,900", "down 2@600,900", "up 2@600,900"}));
  EXPECT_FALSE(input->Tracking());
}

}  // namespace
