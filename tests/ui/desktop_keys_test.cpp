// The desktop's back and pause keys on the HUD.
#include <gtest/gtest.h>

#include <functional>

#include "ui/coin_diag.h"
#include "ui/game_end.h"
#include "ui/hud_fixture.h"
#include "ui/prop_diag.h"
#include "ui/setting_layer.h"

namespace {

class DesktopKeysTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    enter();
  }
  void key(void (GameUI::*press)()) {
    (hud.get()->*press)();
    run(0.5f);
  }
  bool quiet() { return session.pauseCnt == 0 && !hud->IsBusy(); }
};

}  // namespace

// Pause opens the settings; back opens them too and closes them again, the pause given
// back; a second pause while they are up changes nothing.
TEST_F(DesktopKeysTest, PauseAndBackOpenAndCloseTheSettings) {
  struct Case {
    const char* name;
    std::vector<void (GameUI::*)()> keys;
    bool open;
  };
  const Case cases[] = {
      {"pause", {&GameUI::OnPauseKey}, true},
      {"back", {&GameUI::OnBackKey}, true},
      {"pause, back", {&GameUI::OnPauseKey, &GameUI::OnBackKey}, false},
      {"back, back", {&GameUI::OnBackKey, &GameUI::OnBackKey}, false},
      {"pause, pause", {&GameUI::OnPauseKey, &GameUI::OnPauseKey}, true},
      {"focus lost", {&GameUI::OnFocusLost}, true},
      {"focus lost twice", {&GameUI::OnFocusLost, &GameUI::OnFocusLost}, true},
      {"focus lost, back", {&GameUI::OnFocusLost, &GameUI::OnBackKey}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto k : c.keys) key(k);
    EXPECT_EQ(hud->settingLayer().IsOpen(), c.open);
    EXPECT_EQ(session.pauseCnt, c.open ? 1 : 0);
    if (c.open) key(&GameUI::OnBackKey);
    EXPECT_TRUE(quiet());
  }
}

// Back leaves a prop or coin dialog by its safe answer, and pause does not open the
// settings over a dialog.
TEST_F(DesktopKeysTest, BackAnswersOnlyTheDialogsWithASafeWayOut) {
  struct Case {
    const char* name;
    std::function<void()> open;
    std::function<bool()> isOpen;
  };
  const Case cases[] = {
      {"props", [this] { hud->OnClickAddHori(); }, [this] { return hud->propDiag().IsOpen(); }},
      {"coins", [this] { hud->OnClickAddCoin(); }, [this] { return hud->coinDiag().IsOpen(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    run(0.5f);
    ASSERT_TRUE(c.isOpen());
    key(&GameUI::OnPauseKey);
    EXPECT_FALSE(hud->settingLayer().IsOpen()) << "pause opened the settings over a dialog";
    key(&GameUI::OnBackKey);
    EXPECT_FALSE(c.isOpen());
    EXPECT_TRUE(quiet());
  }
}
