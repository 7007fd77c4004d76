/*
 * Drives the end-of-game dialog directly through its show and hide calls, without the HUD's own
 * end-of-game flow around it. The fixture's callback collects the tag of each answer, so a test
 * sees which choice was reported and how often. Between them the tests fix when the buttons accept
 * a press, how the score labels count, and that one opening gives one answer until the dialog is
 * put back to waiting.
 */
#include <string>
#include <vector>

#include "ui/game_end.h"
#include "ui/hud_fixture.h"
#include "ui/text_tween.h"

namespace {

constexpr const char* kRestart = "GameUI/GameEnd/restart";
constexpr const char* kReviveAds = "GameUI/GameEnd/revive_ads";
constexpr const char* kReviveCoin = "GameUI/GameEnd/revive_coin";

class GameEndTest : public HudTest {
 protected:
  GameEnd& end() { return hud->gameEnd(); }
  void show(std::int64_t score, std::int64_t best) {
    end().Show(score, best, [this](const std::string& tag) { tags.push_back(tag); });
  }
  std::vector<std::string> tags;
};

TEST_F(GameEndTest, TheCoinReviveNeedsTwoHundredCoins) {
  struct Case {
    std::int32_t coin;
    bool enabled;
  };
  // 199 and 200 sit on either side of the price, so an off-by-one comparison fails here.
  for (const Case c : {Case{199, false}, Case{200, true}, Case{5000, true}}) {
    session.coin = c.coin;
    show(10, 20);
    EXPECT_FALSE(clickable(kReviveCoin)) << "buttons wait for the fade-in";
    EXPECT_FALSE(clickable(kRestart));
    run(0.4f);
    EXPECT_EQ(clickable(kReviveCoin), c.enabled) << c.coin;
    EXPECT_TRUE(clickable(kRestart));
    EXPECT_EQ(text("GameUI/GameEnd/revive_coin/text"), "200");
    // The dialog has to be fully closed before the next case, because a show while it is open is
    // refused.
    end().Hide();
    run(0.4f);
  }
}

TEST_F(GameEndTest, TheLowerCaseFadeOutClosesIt) {
  show(10, 20);
  run(0.4f);
  end().Hide();
  run(0.4f);
  EXPECT_EQ(end().state(), dialog::State::Closed);
  EXPECT_FALSE(find("GameUI/GameEnd")->ActiveSelf());
}

TEST_F(GameEndTest, ScoresCountOnRealTimeFromWhatTheLabelsShow) {
  world.clock.SetTimeScale(0);  // the game is paused under the dialog
  show(1000, 1500);
  // Falls inside the count; the 0.4 s that follow bring the total to 0.65 s, by which time both
  // labels have arrived.
  run(0.25f);
  const std::string midway = text("GameUI/GameEnd/panel/score");
  EXPECT_NE(midway, "0");
  EXPECT_NE(midway, "1000");
  run(0.4f);
  EXPECT_EQ(text("GameUI/GameEnd/panel/score"), "1000");
  EXPECT_EQ(text("GameUI/GameEnd/panel/score_best"), "1500");
  end().Hide();
  run(0.4f);
  // A second end of game counts on from the first one's values.
  show(1200, 1500);
  run(0.15f);
  // A value strictly between 1000 and 1200 shows that the label set out from the old score and is
  // still moving.
  const long long after = std::stoll(text("GameUI/GameEnd/panel/score"));
  EXPECT_GT(after, 1000);
  EXPECT_LT(after, 1200);
  run(0.6f);
  EXPECT_EQ(text("GameUI/GameEnd/panel/score"), "1200");
}

TEST_F(GameEndTest, OneAnswerPerOpeningWhateverIsPressedOrLoadsLater) {
  session.coin = 400;
  ads->rewardReady = false;
  show(10, 20);
  run(0.4f);
  EXPECT_FALSE(clickable(kReviveAds));
  ads->BecomeReady();
  EXPECT_TRUE(clickable(kReviveAds));
  click(kReviveCoin);
  EXPECT_EQ(tags, std::vector<std::string>{GameEnd::REVIVE_COIN});
  // A video that loads after the choice offers no second revive.
  ads->BecomeReady();
  EXPECT_FALSE(clickable(kReviveAds));
  // Calls the handlers directly, past the disabled buttons, so the dialog's own guard has to
  // refuse them.
  end().OnClickReviveAds();
  end().OnClickRestart();
  EXPECT_EQ(tags.size(), 1u);
  // A failed answer puts the dialog back to waiting, buttons on.
  end().OnUpdateBtnState();
  EXPECT_TRUE(clickable(kReviveAds));
  EXPECT_TRUE(clickable(kRestart));
}

TEST_F(GameEndTest, ASecondShowWhileOpenIsRefused) {
  show(10, 20);
  run(0.4f);
  int other = 0;
  // Has its own callback, so the test can tell whether the refused call replaced the first one's.
  end().Show(99, 99, [&](const std::string&) { ++other; });
  click(kRestart);
  EXPECT_EQ(tags, std::vector<std::string>{GameEnd::RESTART});
  EXPECT_EQ(other, 0);
  EXPECT_FALSE(errors.empty());
}

TEST_F(GameEndTest, CoinsSpentSinceTheFadeInDisableTheCoinRevive) {
  session.coin = 200;
  show(10, 20);
  run(0.4f);
  ASSERT_TRUE(clickable(kReviveCoin));
  // Changed without telling the dialog, so the button is still on and the balance has to be
  // checked again at the press.
  session.coin = 150;
  click(kReviveCoin);
  EXPECT_TRUE(tags.empty());
  EXPECT_FALSE(clickable(kReviveCoin));
  EXPECT_TRUE(clickable(kRestart)) << "the dialog still waits for the player";
}

}  // namespace
