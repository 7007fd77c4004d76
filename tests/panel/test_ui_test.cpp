#include "panel/test_ui.h"

#include <functional>
#include <memory>

#include "engine/node.h"
#include "engine/null_audio.h"
#include "engine/widget.h"
#include "engine/world.h"
#include "game/services.h"
#include "panel_fixture.h"
#include "sound/sound_mgr.h"

namespace {

class TestUITest : public PanelTest {
 protected:
  TestUI& make(IPanelGame* g, bool withCamera = true) {
    const game::Services services = game::ProcessServices();
    PanelScene scene{&ui, withCamera ? &camera : nullptr, withCamera ? &walls : nullptr, g, services.stores, &services.ads};
    panel = std::make_unique<TestUI>(world, scene);
    panel->Start();
    return *panel;
  }
  void TearDown() override {
    panel.reset();
    PanelTest::TearDown();
  }
  void pressButton() { ui.Find("debug")->button->OnClick.Raise(); }
  void pressF1() { world.OnKey.Raise("F1"); }
  void click(TestID id) { panel->Row(id)->onClick(); }
  void toggle(TestID id, bool on) {
    auto* row = dynamic_cast<DTToggle*>(panel->Row(id));
    ASSERT_NE(row, nullptr);
    row->toggle = on;
    row->onClick();
  }

  eng::World world;
  eng::Widget ui{"ui"};
  eng::Node camera{"camera"}, walls{"walls"};
  FakeGame game;
  std::unique_ptr<TestUI> panel;
};

TEST_F(TestUITest, OpenAndCloseLeaveThePauseCountAsItWas) {
  struct Case {
    const char* what;
    bool withGame;
    int pausesBefore;
    std::function<void()> open, close;
  };
  const auto f1 = [this] { pressF1(); };
  const auto button = [this] { pressButton(); };
  // The fourth case begins with two pauses held by others: opening must make three, and closing
  // must return to two, not to zero.
  const Case cases[] = {
      {"F1", true, 0, f1, f1},
      {"the debug button", true, 0, button, button},
      {"button, then F1", true, 0, button, f1},
      {"under a dialog's pause", true, 2, f1, button},
      {"no game", false, 0, f1, button},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.pauses = c.pausesBefore;
    TestUI& p = make(c.withGame ? &game : nullptr);
    c.open();
    EXPECT_TRUE(p.PanelVisible());
    EXPECT_EQ(game.pauses, c.pausesBefore + (c.withGame ? 1 : 0));
    EXPECT_EQ(p.HoldsPause(), c.withGame);
    c.close();
    EXPECT_FALSE(p.PanelVisible());
    EXPECT_EQ(game.pauses, c.pausesBefore);
    EXPECT_FLOAT_EQ(world.clock.TimeScale(), 1);
  }
}

TEST_F(TestUITest, ShowAndCloseTwiceTakeAndGiveOnePause) {
  TestUI& p = make(&game);
  p.ShowDebugPannel();
  p.ShowDebugPannel();
  // The second opening takes no further pause, and the second closing below gives none back, so
  // the count cannot drift.
  EXPECT_EQ(game.pauses, 1);
  p.CloseDebugPannel();
  p.CloseDebugPannel();
  EXPECT_EQ(game.pauses, 0);
}

TEST_F(TestUITest, AFingerHeldWhileThePanelOpensIsCancelledNotReleased) {
  make(&game);
  int ups = 0, cancels = 0;
  auto up = world.touch.OnFingerUp.Subscribe([&](eng::Finger&) { ++ups; });
  auto cancel = world.touch.OnFingerCancel.Subscribe([&](eng::Finger&) { ++cancels; });
  world.touch.TouchDown(0, {300, 300});
  world.Frame(0.016f);
  // The panel opens while the finger is still down. The move and the lift that follow belong to a
  // touch already cancelled, so they must not count as a release.
  pressF1();
  world.touch.TouchMove(0, {320, 320});
  world.touch.TouchUp(0, {320, 320});
  // Two frames run after the lift, so that a late finger-up or a second cancel would still be
  // counted.
  world.Frame(0.016f);
  world.Frame(0.016f);
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(ups, 0);
}

TEST_F(TestUITest, WithoutDebugFeaturesNothingShowsOrListens) {
  ::Test::destroy();
  ::Test::UseDebugFlag([] { return false; });
  // Built after the debug flag was replaced, because SetUp() had switched debug features on.
  TestUI& p = make(&game);
  EXPECT_FALSE(ui.Find("debug")->ActiveSelf());
  EXPECT_TRUE(p.Rows().empty());
  pressF1();
  // Calls the handler directly: hiding the button is not enough, the handler itself must refuse
  // too.
  p.OnClickDebug();
  EXPECT_FALSE(p.PanelVisible());
  EXPECT_EQ(game.pauses, 0);
}

TEST_F(TestUITest, OneRowPerSwitchOfItsKindWithRestartMarkers) {
  TestUI& p = make(&game);
  ASSERT_EQ(p.Rows().size(), ::Test::itemList().size());
  for (const auto& row : p.Rows()) {
    const TestItem& item = row->item();
    SCOPED_TRACE(item.labelNor);
    EXPECT_EQ(row->label, item.labelNor);
    EXPECT_EQ(row->flag, item.needRestart);
    // The lookup by ID must return the very row in the list, not another one of the same kind.
    EXPECT_EQ(p.Row(item.ID), row.get());
    switch (item.type) {
      case TIType::Button: EXPECT_NE(dynamic_cast<DTButton*>(row.get()), nullptr); break;
      case TIType::Toggle: EXPECT_EQ(dynamic_cast<DTToggle*>(row.get())->toggle, item.isOn()); break;
      case TIType::Dropdown: EXPECT_EQ(dynamic_cast<DTDropdown*>(row.get())->optionList, ::Test::levelNames()); break;
    }
  }
  EXPECT_TRUE(dynamic_cast<DTToggle*>(p.Row(TestID::AdsOff))->toggle) << "adverts start off in a debug build";
}

TEST_F(TestUITest, TextsShowTheCountersAndTheVersion) {
  AdsDataMgr::Inst().data.intersRSTimes = 3;
  AdsDataMgr::Inst().data.intersQTTimes = 7;
  TestUI& p = make(&game);
  EXPECT_EQ(p.CountersText(), "R: 3\nM: 0\nQ: 7");
  // Written straight into the store, so the text on the panel is out of date until it is opened
  // again.
  AdsDataMgr::Inst().data.intersMGTimes = 4;
  p.ShowDebugPannel();
  EXPECT_EQ(p.CountersText(), "R: 3\nM: 4\nQ: 7") << "refreshed on opening";
  EXPECT_FALSE(p.VersionText().empty());
}

TEST_F(TestUITest, CoinAndPropRowsGoToTheGame) {
  TestUI& p = make(&game);
  p.ShowDebugPannel();
  for (TestID id : {TestID::AddCoin, TestID::AddBomb, TestID::AddHori, TestID::AddVert}) click(id);
  // Coins come in 500 and props in fives; the middle number is the prop type, 0 to 2 in the order
  // of the clicks.
  EXPECT_EQ(game.calls, (std::vector<std::string>{"coin 500", "prop 0 5", "prop 1 5", "prop 2 5"}));
  EXPECT_TRUE(p.PanelVisible()) << "buttons do not close the panel";
}

TEST_F(TestUITest, CoinRowsWithoutAGameOnlyLog) {
  make(nullptr);
  click(TestID::AddCoin);
  EXPECT_TRUE(errors.empty());
}

TEST_F(TestUITest, TheAdjustSwitchOpensTheCameraPanelAndClosesTheList) {
  TestUI& p = make(&game);
  p.ShowDebugPannel();
  toggle(TestID::Adjust, true);
  EXPECT_TRUE(p.AdjustVisible());
  EXPECT_FALSE(p.PanelVisible()) << "a switch with the close flag closes the panel";
  // Closing the list gave back the pause it took, so the camera is adjusted while the game runs.
  EXPECT_EQ(game.pauses, 0);
  EXPECT_TRUE(p.Camera()->Started());
  EXPECT_NEAR(camera.localPosition.y, 2.2537f, 1e-5) << "the stored values applied";
}

TEST_F(TestUITest, ClosingTheCameraPanelSwitchesAdjustOffAndUnticksItsRow) {
  TestUI& p = make(&game);
  toggle(TestID::Adjust, true);
  // The close travels from the camera panel through its callback to TestUI, which hides the panel,
  // switches Adjust off and clears the tick. The log line below is the trace of that message.
  p.Camera()->OnClickClose();
  EXPECT_FALSE(p.AdjustVisible());
  EXPECT_FALSE(::Test::testRunning(TestID::Adjust));
  EXPECT_FALSE(dynamic_cast<DTToggle*>(p.Row(TestID::Adjust))->toggle);
  EXPECT_NE(std::find(infos.begin(), infos.end(), "OnCloseMessage:Adjust"), infos.end());
}

TEST_F(TestUITest, AdjustOnAScreenWithoutACameraSwitchesItselfOff) {
  TestUI& p = make(nullptr, false);
  toggle(TestID::Adjust, true);
  EXPECT_FALSE(p.AdjustVisible());
  // With no nodes to move, the switch must not stay on, and the error log says why nothing opened.
  EXPECT_FALSE(::Test::testRunning(TestID::Adjust));
  EXPECT_FALSE(errors.empty());
}

TEST_F(TestUITest, AnAdjustLeftOnShowsTheCameraPanelOnTheNextScreen) {
  ::Test::testOn(TestID::Adjust);
  // The switch was turned on before this panel existed and no row is clicked, so Start() alone has
  // to open the camera panel.
  TestUI& p = make(&game);
  EXPECT_TRUE(p.AdjustVisible());
  EXPECT_TRUE(p.Camera()->Started());
}

// The sound is muted elsewhere too (a desktop key, a remembered choice): the switch
// shows the sound as it is whenever the panel opens, and clicking it still works.
TEST_F(TestUITest, TheMuteSwitchShowsTheSoundAsItIsWhenThePanelOpens) {
  // Must outlive the sound manager built on it, hence the destroy() at the end of the test.
  eng::NullAudioDevice device;
  SoundMgr::Create(device);
  TestUI& p = make(&game);
  const auto shown = [&] { return dynamic_cast<DTToggle*>(p.Row(TestID::Mute))->toggle; };
  // Muted after the rows were built, so only a refresh on opening can tick the row.
  SoundMgr::instance()->muteOn(true);
  p.ShowDebugPannel();
  EXPECT_TRUE(shown());
  EXPECT_TRUE(::Test::testRunning(TestID::Mute));
  toggle(TestID::Mute, false);
  EXPECT_FALSE(SoundMgr::instance()->isMuteOn());
  p.CloseDebugPannel();
  SoundMgr::instance()->muteOn(true);
  SoundMgr::instance()->muteOn(false);
  p.ShowDebugPannel();
  EXPECT_FALSE(shown());
  SoundMgr::destroy();
}

TEST_F(TestUITest, TheLevelDropDownWritesItsIndexAndRefusesOneOutsideTheList) {
  TestUI& p = make(&game);
  auto* row = dynamic_cast<DTDropdown*>(p.Row(TestID::Level));
  row->OnValueChanged(3);
  EXPECT_EQ(::Test::GetLevel().name, ::Test::levelNames()[3]);
  // An index outside the list changes neither the row nor the stored option: both stay at 3, and
  // an error is logged.
  row->OnValueChanged(99);
  EXPECT_EQ(row->dropdown, 3);
  EXPECT_EQ(::Test::testItems().at(TestID::Level).option, 3);
  EXPECT_FALSE(errors.empty());
}

// The game screen again, with what the stores held when it was built.
class ReloadTest : public TestUITest {
 protected:
  // The fields start at -1, a value no test expects, so a zero can only come from a screen that
  // was really built.
  struct Seen {
    int builds = 0;
    std::int32_t coin = -1;
    std::int32_t restarts = -1;
    std::int64_t score = -1;
  };
  // Reads the stores in its constructor, so it catches their content at the moment of the reload
  // and not what a later step made of it.
  struct Probe : eng::Screen {
    Probe(eng::World& w, Seen& seen) : eng::Screen(w) {
      ++seen.builds;
      seen.coin = DataMgr::Inst().Coin();
      seen.score = DataMgr::Inst().GameData().score;
      seen.restarts = AdsDataMgr::Inst().GetIntersTimes(IntersAdsType::RESTART);
    }
  };
  void SetUp() override {
    TestUITest::SetUp();
    // Registered under the name of the game scene, so a reload builds the probe in place of the
    // real screen.
    world.screens.Register(TestUI::kGameScene, [this](eng::World& w) { return std::make_unique<Probe>(w, seen); });
    DataMgr::Inst().AddCoin(900, false);
    DataMgr::Inst().GameData().score = 1234;
    // Writes the coins and the score to the file, so the tests start with a saved game that can be
    // discarded.
    DataMgr::Inst().SaveGame();
    AdsDataMgr::Inst().AddIntersTimes(IntersAdsType::RESTART, true);
  }
  Seen seen;
};

TEST_F(ReloadTest, ReplayDiscardsTheRunningGameInsideTheReload) {
  make(&game).ShowDebugPannel();
  click(TestID::Replay);
  EXPECT_FALSE(panel->PanelVisible());
  EXPECT_EQ(game.pauses, 0) << "closed before the reload";
  // The old game still runs to the end of this frame and may save its game again.
  DataMgr::Inst().GameData().score = 1300;
  // Saved after the click but before the frame that reloads. If the click itself cleared the game,
  // this score of 1300 would come back.
  DataMgr::Inst().SaveGame();
  EXPECT_EQ(seen.builds, 0);
  world.Frame(0.016f);
  EXPECT_EQ(seen.builds, 1);
  EXPECT_EQ(seen.score, 0);
  EXPECT_EQ(seen.coin, PlayerData{}.coin + 900) << "the record stays";
  // Forces a read from the file, which shows that the discarded game was also saved that way.
  DataMgr::destroy();
  EXPECT_EQ(DataMgr::Inst().GameData().score, 0) << "and saved";
}

TEST_F(ReloadTest, ResetWipesBothStoresBeforeTheNewGameReadsThem) {
  make(&game).ShowDebugPannel();
  click(TestID::Reset);
  EXPECT_EQ(game.pauses, 0);
  DataMgr::Inst().AddCoin(5, true);  // a late save of the old game
  world.Frame(0.016f);
  EXPECT_EQ(seen.builds, 1);
  // Neither the 900 coins from SetUp() nor the 5 added after the click may survive the wipe.
  EXPECT_EQ(seen.coin, PlayerData{}.coin);
  EXPECT_EQ(seen.score, 0);
  EXPECT_EQ(seen.restarts, 0);
  // Both stores are dropped so that the last two checks read the files and not the objects in
  // memory.
  DataMgr::destroy();
  AdsDataMgr::destroy();
  EXPECT_EQ(DataMgr::Inst().Coin(), PlayerData{}.coin);
  EXPECT_EQ(AdsDataMgr::Inst().GetIntersTimes(IntersAdsType::RESTART), 0);
}

}  // namespace
