/*
 * Drives the dialog that offers a prop for a video or for coins, first on its own and then through
 * the HUD, where it can lead on to the coin dialog. The first fixture collects the tags the dialog
 * reports; the second checks the session's pause count, coins and props, and that the HUD comes
 * back to rest. A choice is reported only once the dialog has faded out, so the tests follow one
 * order: show, run 0.4 s, click, run 0.4 s, check.
 */
#include <string>
#include <vector>

#include "rules/def.h"
#include "ui/coin_diag.h"
#include "ui/hud_fixture.h"
#include "ui/prop_diag.h"

namespace {

constexpr const char* kAds = "GameUI/PropDiag/ads";
constexpr const char* kBuy = "GameUI/PropDiag/buy";
constexpr const char* kBack = "GameUI/PropDiag/continue";
constexpr const char* kCoinAds = "GameUI/CoinDiag/ads";
constexpr const char* kCoinBack = "GameUI/CoinDiag/continue";

class PropDiagTest : public HudTest {
 protected:
  PropDiag& diag() { return hud->propDiag(); }
  void show(PropType type) {
    // A failed ASSERT leaves only this helper, and the calling test goes on. The handler writes to
    // the fixture's tags, so it must not be called after the fixture is gone.
    ASSERT_TRUE(diag().Show(type, Def::PROP_COIN, [this](const std::string& tag) { tags.push_back(tag); }));
  }
  // One entry for each report, so comparing the whole vector catches a repeated report as well as
  // a wrong one.
  std::vector<std::string> tags;
};

TEST_F(PropDiagTest, ShowsThePropsPictureAndPriceAndWaitsForTheFadeIn) {
  struct Case {
    PropType type;
    const char* sprite;
    const char* name;
  };
  for (const Case c : {Case{PropType::BOMB, "bomb", "Bomb"}, Case{PropType::HORIZONTAL, "horizontal", "Row clear"},
                       Case{PropType::VERTICAL, "vertical", "Column clear"}}) {
    show(c.type);
    EXPECT_EQ(find("GameUI/PropDiag/panel/image")->image->sprite.name, c.sprite);
    EXPECT_EQ(text("GameUI/PropDiag/panel/name"), c.name);
    EXPECT_EQ(text("GameUI/PropDiag/buy/text"), "200");
    for (const char* b : {kAds, kBuy, kBack}) EXPECT_FALSE(clickable(b)) << b << " during the fade-in";
    run(0.4f);
    for (const char* b : {kAds, kBuy, kBack}) EXPECT_TRUE(clickable(b)) << b;
    click(kBack);
    EXPECT_TRUE(tags.empty()) << "reported only once faded out";
    run(0.4f);
    EXPECT_EQ(tags, std::vector<std::string>{PropDiag::Tag_Continue});
    // The fixture serves all three rounds. A tag left here would fail the next round's check that
    // nothing is reported before the fade-out.
    tags.clear();
  }
}

TEST_F(PropDiagTest, AVideoReadyDuringTheFadeInComesFirstAndNoneAfterThePress) {
  ads->rewardReady = false;
  show(PropType::BOMB);
  EXPECT_EQ(ads->rewardRequests, 1) << "opening without a video asks for one";
  // No time has run since show(), so the fade-in is still under way. The arriving video opens its
  // own button ahead of the fade, while buy still has to wait for it.
  ads->BecomeReady();
  EXPECT_TRUE(clickable(kAds));
  EXPECT_FALSE(clickable(kBuy));
  run(0.4f);
  click(kBuy);
  ads->BecomeReady();  // during the fade-out
  EXPECT_FALSE(clickable(kAds));
  // Calling the handler directly gets past the disabled button, so this checks that the dialog
  // itself ignores a second choice while fading out.
  diag().OnClickAds();
  run(0.4f);
  EXPECT_EQ(tags, std::vector<std::string>{PropDiag::Tag_Buy}) << "the first choice stands";
  // By now the dialog has closed, and a late video must not bring its button back to life.
  ads->BecomeReady();
  EXPECT_FALSE(clickable(kAds));
}

TEST_F(PropDiagTest, ASecondShowWhileOpenIsRefusedAndKeepsTheFirstHandler) {
  show(PropType::BOMB);
  int other = 0;
  EXPECT_FALSE(diag().Show(PropType::VERTICAL, 1, [&](const std::string&) { ++other; }));
  EXPECT_EQ(diag().type(), PropType::BOMB);
  run(0.4f);
  EXPECT_TRUE(clickable(kBuy)) << "the open dialog stays usable";
  click(kBuy);
  run(0.4f);
  EXPECT_EQ(tags, std::vector<std::string>{PropDiag::Tag_Buy});
  EXPECT_EQ(other, 0);
}

// The flows of the HUD over the fake game.
class PropFlowTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    enter();
  }
  // The state each flow has to return to. The three parts are checked together because a flow
  // could give back its pause and still leave the clock stopped or the HUD busy.
  bool quiet() { return session.pauseCnt == 0 && world.clock.TimeScale() == 1 && !hud->IsBusy(); }
  // Opens the prop dialog the way the player does, from an add button.
  void openProp() {
    // This button opens the dialog for PropType::HORIZONTAL, so callers check that prop's count.
    // The wait afterwards lets the fade-in end, so that buttons take clicks on return.
    ASSERT_TRUE(click("GameUI/bottom/add_hori"));
    run(0.4f);
    ASSERT_TRUE(hud->propDiag().IsOpen());
  }
  // Plays the end of a video in the order earn, then close. It insists on exactly one show, so a
  // test that loops has to set rewardShows back to 0 in each round.
  void video(bool earn) {
    ASSERT_EQ(ads->rewardShows, 1);
    ads->Earn(earn);
    ads->Close(earn);
    run(0.1f);
  }
};

TEST_F(PropFlowTest, PropsByVideoAndByCoins) {
  struct Case {
    const char* button;
    std::int32_t coin;
    int earn;  // -1: no video shown
    std::int32_t props, coinAfter;
    bool coinDialog;
  };
  // An earned video gives 2 props and leaves the coins alone; buying gives 1 prop for 200 coins.
  // So 400 becomes 200, exactly 200 is enough and leaves 0, and 199 is one short: nothing is taken
  // and the coin dialog opens instead.
  const std::vector<Case> cases = {
      {kAds, 150, 1, 2, 150, false},  {kAds, 150, 0, 0, 150, false},   {kBuy, 400, -1, 1, 200, false},
      {kBuy, 200, -1, 1, 0, false},   {kBuy, 150, -1, 0, 150, true},   {kBuy, 199, -1, 0, 199, true},
      {kBack, 400, -1, 0, 400, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button << " coins " << c.coin << " earn " << c.earn);
    session.coin = c.coin;
    session.props[PropType::HORIZONTAL] = 0;
    ads->rewardShows = 0;
    openProp();
    EXPECT_EQ(session.pauseCnt, 1);
    EXPECT_TRUE(clickable(c.button));
    click(c.button);
    run(0.4f);
    if (c.earn >= 0) {
      EXPECT_FALSE(quiet()) << "the game waits for the video";
      video(c.earn == 1);
    }
    EXPECT_EQ(session.props[PropType::HORIZONTAL], c.props);
    EXPECT_EQ(session.coin, c.coinAfter);
    EXPECT_FALSE(hud->propDiag().IsOpen());
    EXPECT_EQ(hud->coinDiag().IsOpen(), c.coinDialog);
    if (c.coinDialog) {
      EXPECT_EQ(session.pauseCnt, 2) << "the prop dialog's pause went, the coin dialog holds two";
      EXPECT_EQ(text("GameUI/CoinDiag/panel/coin"), std::to_string(c.coin));
      // The coin dialog follows the prop dialog, so it gets a fade-in of its own before the click
      // and a fade-out after it.
      run(0.4f);
      click(kCoinBack);
      run(0.4f);
    }
    EXPECT_TRUE(quiet());
  }
}

TEST_F(PropFlowTest, TheCoinVideoAddsAHundredSavedOnlyWhenEarned) {
  struct Case {
    const char* button;
    int earn;
    std::int32_t after;
    int saves;
  };
  // An earned video turns 150 into 250 with one save. Closing it early or leaving the dialog keeps
  // 150 and saves nothing.
  for (const Case c : {Case{kCoinAds, 1, 250, 1}, Case{kCoinAds, 0, 150, 0}, Case{kCoinBack, -1, 150, 0}}) {
    SCOPED_TRACE(testing::Message() << c.button << " earn " << c.earn);
    session.coin = 150;
    session.saves = 0;
    ads->rewardShows = 0;
    ASSERT_TRUE(click("GameUI/top/coin/add_coin"));
    EXPECT_EQ(session.pauseCnt, 2);
    EXPECT_EQ(text("GameUI/CoinDiag/panel/coin"), "150");
    EXPECT_EQ(text("GameUI/CoinDiag/ads/text"), "100");
    run(0.4f);
    click(c.button);
    run(0.4f);
    if (c.earn >= 0) video(c.earn == 1);
    EXPECT_EQ(session.coin, c.after);
    EXPECT_EQ(session.saves, c.saves);
    EXPECT_TRUE(quiet());
  }
}

TEST_F(PropFlowTest, WithNoVideoTheFlowsResumeWithoutAGain) {
  ads->rewardReady = false;
  ::Test::UseDebugFlag({});
  session.coin = 150;
  hud->ShowPropDiag(PropType::BOMB);
  run(0.4f);
  EXPECT_FALSE(clickable(kAds));
  hud->propDiag().OnClickAds();  // as a key would
  run(0.4f);
  // The choice went through with no video to show, so the flow has to finish by itself: no prop is
  // given and the pause is still released.
  EXPECT_EQ(ads->rewardShows, 0);
  EXPECT_EQ(session.props[PropType::BOMB], 0);
  EXPECT_TRUE(quiet());
}

TEST_F(PropFlowTest, AFlowEnteredWhileItsDialogIsOpenPausesOnce) {
  hud->ShowPropDiag(PropType::BOMB);
  hud->ShowPropDiag(PropType::VERTICAL);
  EXPECT_EQ(session.pauseCnt, 1);
  run(0.4f);
  click(kBack);
  run(0.4f);
  EXPECT_TRUE(quiet());

  int done = 0;
  hud->ShowCoinDiag([&] { ++done; });
  hud->ShowCoinDiag([&] { ++done; });
  EXPECT_EQ(done, 1) << "the refused entry answers its caller at once";
  // Opened by this call the coin dialog holds one pause, whereas the add-coin button in the test
  // above leads to two.
  EXPECT_EQ(session.pauseCnt, 1);
  run(0.4f);
  click(kCoinBack);
  run(0.4f);
  // The first caller is answered only now, on closing; the refused one already made up the 1.
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(quiet());
}

TEST_F(PropFlowTest, NoOtherDialogOpensOverAPropDialogOrAnAdvert) {
  // With a bomb in hand, an empty count cannot be the reason the button refuses clicks below.
  session.props[PropType::BOMB] = 1;
  hud->_UpdateBtnState(true);
  openProp();
  EXPECT_FALSE(clickable("GameUI/bottom/bomb")) << "under the backdrop";
  int done = 0;
  // Three ways into another dialog are tried. The first still answers its caller, and none of them
  // may add a pause or replace the open dialog.
  hud->ShowCoinDiag([&] { ++done; });
  hud->OnClickAddCoin();
  hud->ShowPropDiag(PropType::BOMB);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(hud->coinDiag().IsOpen());
  EXPECT_EQ(hud->propDiag().type(), PropType::HORIZONTAL);
  EXPECT_EQ(session.pauseCnt, 1);
  click(kBack);
  run(0.4f);
  EXPECT_TRUE(quiet());

  hud->ShowRewardAds({});
  hud->ShowPropDiag(PropType::BOMB);
  EXPECT_FALSE(hud->propDiag().IsOpen()) << "an advert is in flight";
  ads->Close(false);
  run(0.1f);
  EXPECT_TRUE(quiet());
}

}  // namespace
