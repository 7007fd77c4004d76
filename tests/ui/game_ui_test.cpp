#include <functional>
#include <string>
#include <vector>

#include "engine/null_audio.h"
#include "sound/sound_mgr.h"
#include "ui/hud_fixture.h"
#include "ui/prop_diag.h"
#include "ui/text_tween.h"

namespace {

class GameUITest : public HudTest {};

TEST_F(GameUITest, CountersCountWhenAskedAndJumpOtherwise) {
  hud->UpdateCoin(300, false);
  EXPECT_EQ(text("GameUI/top/coin/count"), "300");
  hud->UpdateCoin(500, true);
  // An animated update leaves the old text until time passes. At 0.1 s the label lies strictly
  // between 300 and 500, and by 0.4 s it has arrived.
  EXPECT_EQ(text("GameUI/top/coin/count"), "300");
  run(0.1f);
  const int midway = std::stoi(text("GameUI/top/coin/count"));
  EXPECT_GT(midway, 300);
  EXPECT_LT(midway, 500);
  run(0.3f);
  EXPECT_EQ(text("GameUI/top/coin/count"), "500");

  hud->UpdateScore(1234, false);
  hud->UpdateScoreBest(99999, false);
  hud->UpdateBombCnt(3);
  hud->UpdateHoriCnt(0);
  hud->UpdateVertCnt(12);
  EXPECT_EQ(text("GameUI/top/score"), "1234");
  EXPECT_EQ(text("GameUI/top/score_best"), "99999");
  EXPECT_EQ(text("GameUI/bottom/bomb/cnt"), "3");
  EXPECT_EQ(text("GameUI/bottom/horizontal/cnt"), "0");
  EXPECT_EQ(text("GameUI/bottom/vertical/cnt"), "12");
}

TEST_F(GameUITest, TheEntranceStartsPlayOnceWhenItEnds) {
  hud->Enter();
  run(0.3f);
  EXPECT_EQ(session.enterDone, 0);
  run(0.3f);
  EXPECT_EQ(session.enterDone, 1);
  hud->Enter();
  run(0.6f);
  EXPECT_EQ(session.enterDone, 1) << "a second entrance must not start play mid-shot";
}

TEST_F(GameUITest, PropButtonsFollowTheFireStateAndSkipEmptyEntries) {
  enter();
  EXPECT_FALSE(clickable("GameUI/bottom/bomb")) << "nothing before the first ready";
  // A null in the second slot makes the state update step over it and still reach the buttons
  // behind.
  hud->buttons.insert(hud->buttons.begin() + 1, nullptr);
  hud->_UpdateBtnState(true);
  for (const char* p : {"GameUI/bottom/bomb", "GameUI/bottom/horizontal", "GameUI/bottom/vertical"})
    EXPECT_TRUE(clickable(p)) << p;
  hud->OnCanFireStateChanged(false);
  EXPECT_FALSE(clickable("GameUI/bottom/vertical"));
  EXPECT_EQ(find("GameUI/bottom/vertical")->image->material, "gray");
}

TEST_F(GameUITest, APropIsUsedOnlyInTheReadyStateAndOnlyFromStock) {
  struct Case {
    GameState game;
    FireState fire;
    std::int32_t stock;
    int uses;
    bool dialog;  // the prop dialog opens instead
  };
  // With the game in NOR and fire READY, a stock of 2 gives one use and a stock of 0 opens the
  // dialog. In the other states neither happens, even with an empty stock.
  const std::vector<Case> cases = {
      {GameState::NOR, FireState::READY, 2, 1, false},
      {GameState::NOR, FireState::READY, 0, 0, true},
      {GameState::NOR, FireState::FIRE, 2, 0, false},
      {GameState::NOR, FireState::FIRE, 0, 0, false},
      {GameState::PREPARE, FireState::READY, 2, 0, false},
      {GameState::END, FireState::READY, 2, 0, false},
  };
  enter();
  for (const Case& c : cases) {
    session.game = c.game;
    session.fire = c.fire;
    session.props[PropType::BOMB] = c.stock;
    session.uses = 0;
    // Switches the buttons on whatever the state, so a refusal comes from the click's handler and
    // not from a disabled button.
    hud->_UpdateBtnState(true);
    click("GameUI/bottom/bomb");
    SCOPED_TRACE(testing::Message() << int(c.game) << "/" << int(c.fire) << " stock " << c.stock);
    EXPECT_EQ(session.uses, c.uses);
    EXPECT_EQ(hud->propDiag().IsOpen(), c.dialog);
    EXPECT_EQ(session.pauseCnt, c.dialog ? 1 : 0);
    if (c.dialog) {
      EXPECT_EQ(hud->propDiag().type(), PropType::BOMB);
      EXPECT_EQ(text("GameUI/PropDiag/buy/text"), "200");
      run(0.4f);
      click("GameUI/PropDiag/continue");
      run(0.4f);
      EXPECT_FALSE(hud->propDiag().IsOpen());
      EXPECT_EQ(session.pauseCnt, 0);
    }
  }
}

TEST_F(GameUITest, NestedPausesNeedAsManyResumes) {
  hud->PauseGame();
  hud->PauseGame();
  hud->ResumeGame();
  // Two pauses less one resume still leave one holder, so the clock stays stopped.
  EXPECT_EQ(world.clock.TimeScale(), 0);
  hud->ResumeGame();
  EXPECT_EQ(world.clock.TimeScale(), 1);
  EXPECT_EQ(session.pauseCnt, 0);
}

// Coins counted in are heard; a spend or a counter set at once is not.
TEST_F(GameUITest, CoinsCountedInAreHeard) {
  eng::NullAudioDevice device;
  struct Gone {
    ~Gone() { SoundMgr::destroy(); }
  } gone;
  SoundMgr::Create(device).load({});
  device.Update();
  hud->UpdateCoin(300, false);
  hud->UpdateCoin(100, true);
  EXPECT_TRUE(device.plays.empty());
  hud->UpdateCoin(150, true);
  ASSERT_EQ(device.plays.size(), 1u);
  EXPECT_EQ(device.plays.back().clip, "click_btn");
}

TEST_F(GameUITest, CoinTrailsEndInFrontOfTheCameraUnderTheCounter) {
  const glm::vec3 at = hud->CoinPosition();
  // Projects the world position back to the screen: x and y must land within a pixel of the
  // label's centre, and z is the depth before the camera.
  const glm::vec3 screenPoint = screen->camera.WorldToScreen(at, screen->UI().ScreenSize());
  const eng::Rect label = screen->UI().ScreenRect(*find("GameUI/top/coin/count"));
  EXPECT_NEAR(screenPoint.x, label.Center().x, 1);
  EXPECT_NEAR(screenPoint.y, label.Center().y, 1);
  EXPECT_NEAR(screenPoint.z, GameUI::kCoinDepth, 1e-3);
}

// The score sits between the settings button and the coins, and a score too long for
// its box is drawn smaller rather than over them (up to 9007199254740991, the largest a
// record holds exactly); the best score's line shrinks within its box too.
TEST_F(GameUITest, TheScoreStaysClearOfTheCoinsAndTheSettingsButton) {
  const eng::Canvas& ui = screen->UI();
  auto overlap = [](const eng::Rect& a, const eng::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
  };
  const eng::Rect score = ui.ScreenRect(*find("GameUI/top/score"));
  for (const char* path : {"GameUI/top/coin", "GameUI/top/coin/icon", "GameUI/top/setting"})
    EXPECT_FALSE(overlap(score, ui.ScreenRect(*find(path)))) << path;
  for (const char* path : {"GameUI/top/score", "GameUI/top/score_best"}) {
    const eng::Widget* label = find(path);
    ASSERT_TRUE(label && label->label) << path;
    EXPECT_TRUE(label->label->shrinkToFit) << path;
  }
}

TEST_F(GameUITest, NoPropIsUsedByAShortcutWhileADialogOrAnAdvertCoversTheHud) {
  enter();
  session.props[PropType::BOMB] = 2;
  struct Case {
    const char* what;
    std::function<void()> cover;
  };
  const std::vector<Case> cases = {
      {"settings", [this] { hud->OnClickSetting(); }},
      {"end", [this] { hud->ShowEnd({}); }},
      {"advert", [this] { hud->ShowRewardAds({}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.cover();
    session.uses = 0;
    hud->OnClickBomb();  // what a key does: no button, no canvas
    hud->TryUseProp(PropType::BOMB);
    EXPECT_EQ(session.uses, 0);
    EXPECT_FALSE(hud->propDiag().IsOpen());
    hud.reset();  // the next case on a fresh HUD
    hud = std::make_unique<GameUI>(world, *screen, ProcessHudServices());
    hud->Bind(session);
    session.ResetPause();
    enter();
  }
}

}  // namespace
