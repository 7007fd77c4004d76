#include <algorithm>
#include <string>
#include <vector>

#include "rules/def.h"
#include "ui/got_diag.h"
#include "ui/hud_fixture.h"

namespace {

constexpr const char* kClaim = "GameUI/GotDiag/claim";
constexpr const char* kDouble = "GameUI/GotDiag/double";

struct Answer {
  std::string tag;
  bool last;
};

class GotDiagTest : public HudTest {
 protected:
  // Looks the dialog up through the HUD on each call, so it stays valid after a test rebuilds the
  // HUD.
  GotDiag& diag() { return hud->gotDiag(); }
  // Queues a merge reward straight into the dialog; its handler records the answer and
  // closes the dialog after the last, as the HUD's flow does.
  void addRaw(std::int32_t blockType = 7) {
    diag().Add(GotDiag::Type::MERGE, blockType,
               [this](const std::string& tag, bool last) {
                 // Before the last answer the dialog must stay open to slide on to the next
                 // reward.
                 answers.push_back({tag, last});
                 if (last) diag().Hide();
               },
               {Def::BLOCK_TYPE_BRICK});
  }
  std::vector<Answer> answers;
  // How many times a completion passed to Show has run.
  int closed = 0;
};

TEST_F(GotDiagTest, ThreeRewardsCountDownAndOnlyTheThirdIsLast) {
  for (int i = 0; i < 3; ++i) addRaw();
  diag().Show([this] { ++closed; });
  std::vector<std::string> totals;
  for (int i = 0; i < 3; ++i) {
    // Long enough for the fade-in or the slide to end; the buttons answer only after that.
    run(0.6f);
    totals.push_back(text("GameUI/GotDiag/panel/total"));
    ASSERT_TRUE(clickable(kClaim)) << "reward " << i;
    click(kClaim);
  }
  run(0.5f);
  // The total counts the rewards still unanswered, including the one on display, so three queued
  // rewards read 3, 2, 1.
  EXPECT_EQ(totals, (std::vector<std::string>{"3", "2", "1"}));
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_FALSE(answers[0].last);
  EXPECT_FALSE(answers[1].last);
  EXPECT_TRUE(answers[2].last);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(diag().IsOpen());
  EXPECT_FALSE(find("GameUI/GotDiag")->ActiveSelf());
  EXPECT_EQ(diag().QueueSize(), 0u);
}

TEST_F(GotDiagTest, ContentFollowsTheKindOfReward) {
  struct Case {
    GotDiag::Type type;
    std::int32_t block, reward;
    std::string title;
    bool doubleShown, coinLabel;
    std::string desc, claim, rewardText;
  };
  const std::vector<Case> cases = {
      {GotDiag::Type::MERGE, 10, Def::BLOCK_TYPE_BLOCK, "Your merge", false, false, "You destroyed", "Continue",
       "Stone"},
      {GotDiag::Type::MERGE, 8, Def::BLOCK_TYPE_HORIZONTAL, "Your merge", true, false, "Your reward", "Claim",
       "Row clear"},
      {GotDiag::Type::QUESTION, Def::BLOCK_TYPE_QUESTION, Def::BLOCK_TYPE_COIN, "Question block", true, true,
       "Your reward", "Claim", "Coins 50"},
  };
  for (const Case& c : cases) {
    diag().Add(c.type, c.block, [this](const std::string&, bool) { diag().Hide(); }, {c.reward});
    diag().Show({});
    run(0.6f);
    SCOPED_TRACE(c.rewardText);
    EXPECT_TRUE(find("GameUI/GotDiag/panel/title")->ActiveSelf()) << "no empty title band";
    EXPECT_EQ(text("GameUI/GotDiag/panel/title"), c.title);
    EXPECT_EQ(find(kDouble)->ActiveSelf(), c.doubleShown);
    EXPECT_EQ(find("GameUI/GotDiag/panel/coin_label")->ActiveSelf(), c.coinLabel);
    if (c.coinLabel) {
      EXPECT_EQ(text("GameUI/GotDiag/panel/coin_label"), "x50");
    }
    EXPECT_EQ(text("GameUI/GotDiag/panel/desc"), c.desc);
    EXPECT_EQ(text("GameUI/GotDiag/claim/text"), c.claim);
    EXPECT_EQ(text("GameUI/GotDiag/panel/reward"), c.rewardText);
    EXPECT_TRUE(clickable(kClaim));
    click(kClaim);
    run(0.5f);
    EXPECT_FALSE(diag().IsOpen());
  }
}

TEST_F(GotDiagTest, ChineseRewardNamesInAChineseBuild) {
  hud.reset();
  LangUtils::destroy();
  LangUtils::SetLanguageSource([] { return SystemLanguage::ChineseSimplified; });
  hud = std::make_unique<GameUI>(world, *screen, ProcessHudServices());
  diag().Add(GotDiag::Type::QUESTION, Def::BLOCK_TYPE_QUESTION, {}, {Def::BLOCK_TYPE_COIN, Def::BLOCK_TYPE_BOMB});
  diag().Show({});
  EXPECT_EQ(text("GameUI/GotDiag/panel/reward"), "金币50\n+\n炸弹");
}

TEST_F(GotDiagTest, AfterAnAnswerNoReadinessNoticeOrSecondClickGrantsAgain) {
  // Set before Show, so the dialog opens with its double button off and has to ask for a video.
  ads->rewardReady = false;
  addRaw();
  addRaw();
  diag().Show([this] { ++closed; });
  EXPECT_EQ(ads->rewardRequests, 1) << "opening without a video asks for one";
  run(0.6f);
  EXPECT_FALSE(clickable(kDouble)) << "no video ready";
  ads->BecomeReady();
  EXPECT_TRUE(clickable(kDouble)) << "a video ready while waiting for the player";
  click(kClaim);
  ASSERT_EQ(answers.size(), 1u);
  // The content slides to the second reward; a video that loads now offers nothing,
  // and a click on the (disabled) buttons answers nothing.
  ads->BecomeReady();
  EXPECT_FALSE(clickable(kDouble));
  // Calling the handlers directly goes past the disabled buttons, so the dialog itself must refuse
  // an answer while it is sliding.
  diag().OnClickDouble();
  diag().OnClickClaim();
  EXPECT_EQ(answers.size(), 1u);
  run(0.6f);
  click(kClaim);
  ads->BecomeReady();  // during the fade-out
  EXPECT_FALSE(clickable(kDouble));
  diag().OnClickDouble();
  run(0.5f);
  // Two rewards, two answers: none of the extra calls or readiness notices added a third.
  EXPECT_EQ(answers.size(), 2u);
  EXPECT_EQ(closed, 1);
}

TEST_F(GotDiagTest, ShowOnAnOpenDialogKeepsItUsableAndEveryCompletionRunsOnce) {
  addRaw();
  diag().Show([this] { ++closed; });
  run(0.6f);
  ASSERT_TRUE(clickable(kClaim));
  int second = 0;
  // The second completion joins the first instead of replacing it; the single claim below then
  // runs both.
  diag().Show([&] { ++second; });
  EXPECT_TRUE(clickable(kClaim)) << "a dialog waiting for the player keeps its buttons";
  click(kClaim);
  run(0.5f);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(GotDiagTest, AShowFromInsideTheCompletionIsShown) {
  addRaw();
  diag().Show([this] {
    ++closed;
    // Queues and shows again while the first completion is still running, so the dialog must have
    // finished its own closing before it calls out.
    addRaw();
    diag().Show([this] { ++closed; });
  });
  run(0.6f);
  click(kClaim);
  run(0.5f);
  // Only the outer completion has run; the inner one waits for the reward now on display.
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(diag().IsOpen()) << "the reward queued by the completion is on display";
  run(0.6f);
  click(kClaim);
  run(0.5f);
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(answers.size(), 2u);
}

TEST_F(GotDiagTest, ARewardQueuedAfterTheLastAnswerIsShownNotDropped) {
  // The last reward's handler keeps the dialog open a while (an interstitial); a
  // reward that arrives meanwhile must still be answered before the dialog reports.
  diag().Add(GotDiag::Type::MERGE, 7, [this](const std::string& tag, bool last) { answers.push_back({tag, last}); },
             {Def::BLOCK_TYPE_BRICK});
  diag().Show([this] { ++closed; });
  run(0.6f);
  click(kClaim);
  // Arrives after the answer but before Hide, when the queue had already been reported as
  // finished.
  addRaw(9);
  diag().Hide();
  run(0.5f);
  // The fade-out time has passed, yet the completion is held back because the late reward is still
  // unanswered.
  EXPECT_EQ(closed, 0);
  run(0.6f);
  ASSERT_TRUE(clickable(kClaim));
  click(kClaim);
  run(0.5f);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_TRUE(answers[1].last);
  EXPECT_EQ(closed, 1);
}

TEST_F(GotDiagTest, ShowWithNothingQueuedCompletesAtOnce) {
  diag().Show([this] { ++closed; });
  // The completion runs inside Show itself, with no time passed, so a caller waiting on it is not
  // left hanging.
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(diag().IsOpen());
  diag()._ConfirmEmpty();
}

TEST_F(GotDiagTest, RewardNamesOfEveryLengthFitBetweenThePictureAndTheButtons) {
  for (const std::vector<std::int32_t>& rewards :
       {std::vector<std::int32_t>{Def::BLOCK_TYPE_BOMB}, {Def::BLOCK_TYPE_COIN, Def::BLOCK_TYPE_BOMB}}) {
    diag().Add(GotDiag::Type::QUESTION, Def::BLOCK_TYPE_QUESTION, [this](const std::string&, bool) { diag().Hide(); },
               rewards);
    diag().Show({});
    run(0.6f);
    eng::Canvas& ui = screen->UI();
    const eng::Rect reward = ui.ScreenRect(*find("GameUI/GotDiag/panel/reward"));
    const eng::Rect picture = ui.ScreenRect(*find("GameUI/GotDiag/panel/image_got"));
    // The panel is 900 units wide, so its width in pixels over 900 gives the scale; a panel drawn
    // 450 pixels wide would give 0.5.
    const float unit = ui.ScreenRect(*find("GameUI/GotDiag/panel")).Size().x / 900;  // pixels per UI unit
    const eng::Label& label = *find("GameUI/GotDiag/panel/reward")->label;
    // Lines are newlines plus one: a pair of rewards has two newlines, hence 3.
    const float lines = 1 + static_cast<float>(std::count(label.text.begin(), label.text.end(), '\n'));
    SCOPED_TRACE(label.text);
    EXPECT_GE(reward.Size().y + 0.5f, lines * label.fontSize * label.lineSpacing * unit) << "every line has room";
    // Screen y grows upwards, so the label's top edge is max.y and the picture's bottom edge is
    // min.y. The half pixel allows for rounding.
    EXPECT_LE(reward.max.y, picture.min.y + 0.5f) << "under the picture";
    for (const char* b : {kClaim, kDouble}) EXPECT_GE(reward.min.y + 0.5f, ui.ScreenRect(*find(b)).max.y) << b;
    click(kClaim);
    run(0.5f);
  }
}

}  // namespace
