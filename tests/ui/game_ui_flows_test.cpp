#include <string>
#include <vector>

#include "platform/build_config.h"
#include "rules/def.h"
#include "ui/game_end.h"
#include "ui/got_diag.h"
#include "ui/hud_fixture.h"

namespace {

constexpr const char* kRestart = "GameUI/GameEnd/restart";
constexpr const char* kReviveAds = "GameUI/GameEnd/revive_ads";
constexpr const char* kReviveCoin = "GameUI/GameEnd/revive_coin";
constexpr const char* kClaim = "GameUI/GotDiag/claim";
constexpr const char* kDouble = "GameUI/GotDiag/double";

class FlowTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    enter();
  }
  void showEnd() {
    hud->ShowEnd([this] { ++revives; });
    run(0.4f);
  }
  // The game runs again only when all three hold: no pause is held, the clock is at normal speed
  // and the HUD has nothing open.
  bool quiet() { return session.pauseCnt == 0 && world.clock.TimeScale() == 1 && !hud->IsBusy(); }
  int revives = 0;
};

TEST_F(FlowTest, ReviveByCoinsTakesTheWholePriceOrNothing) {
  // The price is 200, so 350 coins leave 150 with one revive, while 150 coins stay untouched and
  // give none.
  struct Case {
    std::int32_t coin;
    std::int32_t after;
    int revives;
  };
  // The refused case goes last: its way out reloads the screen.
  for (const Case c : {Case{200, 0, 1}, Case{350, 150, 1}, Case{150, 150, 0}}) {
    session.coin = c.coin;
    revives = 0;
    showEnd();
    EXPECT_EQ(session.pauseCnt, 1);
    click(kReviveCoin);
    run(0.4f);
    SCOPED_TRACE(c.coin);
    EXPECT_EQ(session.coin, c.after);
    EXPECT_EQ(revives, c.revives);
    // A refused revive must not close the dialog, or the player would be left in a finished game
    // with no choice.
    if (c.revives == 0) {
      EXPECT_TRUE(hud->gameEnd().IsOpen());
      click(kRestart);  // the way out left
      EXPECT_EQ(reloads, 0) << "the screen reloads in the next frame";
      run(0.1f);
      EXPECT_EQ(reloads, 1);
    } else {
      EXPECT_FALSE(hud->gameEnd().IsOpen());
    }
    EXPECT_EQ(session.pauseCnt, 0);
  }
}

TEST_F(FlowTest, ACoinReviveIsSavedWithTheRevivedWallNotBefore) {
  session.coin = 200;
  showEnd();
  hud->ShowEnd([this] { ++revives; });  // a stray second end: refused, no second pause
  EXPECT_EQ(session.pauseCnt, 1);
  click(kReviveCoin);
  EXPECT_EQ(session.coin, 0);
  // The session counts a save only for a spend that asks for a flush, so zero here means the coins
  // were taken without one.
  EXPECT_EQ(session.saves, 0) << "the revive's own save writes the coins with the wall";
  EXPECT_EQ(revives, 1);
  run(0.4f);
  EXPECT_TRUE(quiet());
}

TEST_F(FlowTest, ReviveByVideoOnlyWhenTheRewardWasEarned) {
  // With no coins the video is the only revive on offer.
  session.coin = 0;
  showEnd();
  ASSERT_TRUE(clickable(kReviveAds));
  click(kReviveAds);
  EXPECT_EQ(ads->rewardShows, 1);
  EXPECT_TRUE(hud->AdvertRunning());
  EXPECT_FALSE(clickable(kRestart)) << "the advert covers the dialog";
  ads->Earn(false);
  ads->Close(false);
  run(0.1f);
  EXPECT_EQ(revives, 0);
  EXPECT_TRUE(hud->gameEnd().IsOpen());
  EXPECT_TRUE(clickable(kReviveAds)) << "buttons on again after a skipped video";
  EXPECT_TRUE(clickable(kRestart));
  // The skipped video leaves the dialog up, so its one pause must still be held, neither released
  // nor doubled.
  EXPECT_EQ(session.pauseCnt, 1);

  click(kReviveAds);
  ads->Earn(true);
  ads->BecomeReady();  // the next video loads between the reward and the close
  ads->Close(true);
  ads->Close(true);  // a provider that reports twice
  run(0.4f);
  // One revive from two shows and two closes: the second close must not answer again.
  EXPECT_EQ(revives, 1);
  EXPECT_EQ(ads->rewardShows, 2);
  EXPECT_TRUE(quiet());
  EXPECT_FALSE(hud->gameEnd().IsOpen());
}

TEST_F(FlowTest, WithNoVideoReadyTheVideoReviveWaitsAndOneIsAskedFor) {
  ads->rewardReady = false;
  showEnd();
  EXPECT_FALSE(clickable(kReviveAds));
  EXPECT_EQ(ads->rewardRequests, 1) << "opening without a video asks for one";
  // Asks for a video directly while none is loaded. The callback adds its bool, so only a true
  // answer would raise the count.
  hud->ShowRewardAds([this](bool ok) { revives += ok; });
  EXPECT_EQ(ads->rewardRequests, 2);
  EXPECT_EQ(revives, 0);
  ads->BecomeReady();
  EXPECT_TRUE(clickable(kReviveAds));
}

TEST_F(FlowTest, RestartCountsShowsTheDueInterstitialAndReloadsAfterItCloses) {
  AdsDataMgr& pacing = AdsDataMgr::Inst();
  // Five restarts are already counted; the click makes it six, and that is when the interstitial
  // shows.
  for (int i = 0; i < 5; ++i) pacing.AddIntersTimes(IntersAdsType::RESTART, false);
  showEnd();
  click(kRestart);
  EXPECT_EQ(pacing.GetIntersTimes(IntersAdsType::RESTART), 6);
  EXPECT_EQ(ads->interstitialShows, 1);
  run(0.2f);
  EXPECT_EQ(reloads, 0) << "no restart while the advert shows";
  ads->CloseInterstitial();
  // The counter starts over as the advert closes, before the reload has happened.
  EXPECT_EQ(pacing.GetIntersTimes(IntersAdsType::RESTART), 0);
  run(0.1f);
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(session.pauseCnt, 0);
  // The counter was saved: a fresh store reads it back.
  AdsDataMgr::destroy();
  EXPECT_EQ(AdsDataMgr::Inst().GetIntersTimes(IntersAdsType::RESTART), 0);
}

TEST_F(FlowTest, ARestartBeforeTheDueCountReloadsAtOnce) {
  showEnd();
  click(kRestart);
  EXPECT_EQ(ads->interstitialShows, 0);
  EXPECT_EQ(AdsDataMgr::Inst().GetIntersTimes(IntersAdsType::RESTART), 1);
  run(0.1f);
  EXPECT_EQ(reloads, 1);
}

struct RewardCase {
  const char* button;
  bool earn;
  std::vector<bool> granted;  // the values the reward's callback got
  int videos;
};

TEST_F(FlowTest, EachRewardIsAnsweredOnceSingleOrDouble) {
  const std::vector<RewardCase> cases = {
      {kClaim, false, {false}, 0},
      {kDouble, true, {true}, 1},
      {kDouble, false, {false}, 1},
  };
  for (const RewardCase& c : cases) {
    std::vector<bool> granted;
    int closed = 0;
    // The fake's count of shows runs across the cases, so each case measures from its own start.
    const int videosBefore = ads->rewardShows;
    hud->AddGotDiag(GotDiagType::MERGE, 8, [&](bool isDouble) { granted.push_back(isDouble); },
                    {Def::BLOCK_TYPE_HORIZONTAL});
    hud->ShowGotDiag([&] { ++closed; });
    run(0.6f);
    ASSERT_TRUE(clickable(c.button)) << c.button;
    click(c.button);
    // Only the double button starts a video. For a claim the count has not moved, and there is no
    // show to report on.
    if (ads->rewardShows > videosBefore) {
      ads->Earn(c.earn);
      ads->Close(c.earn);
    }
    run(0.5f);
    SCOPED_TRACE(std::string(c.button) + (c.earn ? " earned" : ""));
    EXPECT_EQ(granted, c.granted);
    EXPECT_EQ(ads->rewardShows - videosBefore, c.videos);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(quiet());
    hud->_ConfirmGotDiagEmpty();
  }
}

TEST_F(FlowTest, DoublingTheFirstOfTwoRewardsWaitsBehindTheAdvert) {
  std::vector<std::pair<int, bool>> granted;
  int closed = 0;
  // Both rewards are queued before the single show call, which then presents them one after the
  // other and calls its close callback once, after the last. The captured index tells the answers
  // apart.
  for (int i = 0; i < 2; ++i)
    hud->AddGotDiag(GotDiagType::MERGE, 7 + i, [&granted, i](bool d) { granted.push_back({i, d}); },
                    {Def::BLOCK_TYPE_BRICK});
  hud->ShowGotDiag([&] { ++closed; });
  run(0.6f);
  click(kDouble);
  // Long enough for the second reward to have faded in, so its claim button is off because of the
  // advert and not because of the fade.
  run(0.6f);
  EXPECT_FALSE(clickable(kClaim)) << "the second reward is under the advert";
  ads->Earn(true);
  ads->Close(true);
  run(0.1f);
  ASSERT_TRUE(clickable(kClaim));
  click(kClaim);
  run(0.5f);
  EXPECT_EQ(granted, (std::vector<std::pair<int, bool>>{{0, true}, {1, false}}));
  EXPECT_EQ(closed, 1);
}

TEST_F(FlowTest, AClaimCountsItsMomentAndWaitsForADueInterstitial) {
  AdsDataMgr& pacing = AdsDataMgr::Inst();
  // The reward callback and the close callback are both empty, so the flow also has to finish with
  // nobody to tell.
  hud->AddGotDiag(GotDiagType::QUESTION, Def::BLOCK_TYPE_QUESTION, {}, {Def::BLOCK_TYPE_COIN});
  hud->ShowGotDiag({});
  run(0.6f);
  click(kClaim);
  EXPECT_EQ(pacing.GetIntersTimes(IntersAdsType::QUESTION), 1);
  // A claim raises only the counter of its own kind of reward.
  EXPECT_EQ(pacing.GetIntersTimes(IntersAdsType::MERGE), 0);
}

// Only a build with debug features has the switch: in a release build the same registry
// state leaves the double to a loaded video, and there is none.
TEST_F(FlowTest, WithAdvertsOffDoublingNeedsNoVideoAndAClaimCountsNothing) {
  ::Test::UseDebugFlag([] { return true; });
  ::Test::destroy();
  ::Test::testOn(TestID::AdsOff);
  ASSERT_TRUE(::Test::testRunning(TestID::AdsOff));
  ads->rewardReady = false;
  if (!build_config::debugFeatures) {
    hud->AddGotDiag(GotDiagType::MERGE, 8, {}, {Def::BLOCK_TYPE_HORIZONTAL});
    hud->ShowGotDiag({});
    run(0.6f);
    EXPECT_FALSE(clickable(kDouble));
    EXPECT_TRUE(clickable(kClaim));
    return;
  }
  for (const char* button : {kDouble, kClaim}) {
    std::vector<bool> granted;
    hud->AddGotDiag(GotDiagType::MERGE, 8, [&](bool d) { granted.push_back(d); }, {Def::BLOCK_TYPE_HORIZONTAL});
    hud->ShowGotDiag({});
    run(0.6f);
    ASSERT_TRUE(clickable(button)) << button;
    click(button);
    run(0.5f);
    EXPECT_EQ(granted, std::vector<bool>{std::string(button) == kDouble}) << button;
  }
  EXPECT_EQ(ads->rewardShows + ads->interstitialShows, 0);
  EXPECT_EQ(AdsDataMgr::Inst().GetIntersTimes(IntersAdsType::MERGE), 0);
}

TEST_F(FlowTest, AnAdvertThatReportsAfterTheHudHasGoneReachesNothing) {
  const std::size_t baseline = AdsHelper::instance().rewardListenerCountForTests();
  std::vector<bool> granted;
  hud->AddGotDiag(GotDiagType::MERGE, 8, [&](bool d) { granted.push_back(d); }, {Def::BLOCK_TYPE_HORIZONTAL});
  hud->ShowGotDiag({});
  showEnd();
  EXPECT_GT(AdsHelper::instance().rewardListenerCountForTests(), baseline);
  click(kReviveAds);
  hud.reset();  // a restart destroyed the screen during the video
  EXPECT_EQ(AdsHelper::instance().rewardListenerCountForTests(), baseline);
  ads->Earn(true);
  ads->Close(true);
  ads->BecomeReady();
  run(0.1f);
  EXPECT_EQ(revives, 0);
  EXPECT_TRUE(granted.empty());
}

TEST_F(FlowTest, AnInterstitialThatClosesAfterTheHudHasGoneReachesNothing) {
  // Enough earlier restarts to make the interstitial due, so the call below really starts a show.
  for (int i = 0; i < 5; ++i) AdsDataMgr::Inst().AddIntersTimes(IntersAdsType::RESTART, false);
  int answers = 0;
  hud->ShowIntersAds(IntersAdsType::RESTART, [&](bool) { ++answers; });
  ASSERT_EQ(ads->interstitialShows, 1);
  hud.reset();
  ads->CloseInterstitial();
  run(0.1f);
  // The callback captures a local by reference, much as real ones capture parts of the screen, so
  // it must be dropped with the HUD.
  EXPECT_EQ(answers, 0);
  EXPECT_EQ(reloads, 0);
}

TEST_F(FlowTest, ADialogOpeningTakesAwayAFingerHeldOnTheGameArea) {
  int ups = 0, cancels = 0;
  auto up = world.touch.OnFingerUp.Subscribe([&](eng::Finger&) { ++ups; });
  auto cancel = world.touch.OnFingerCancel.Subscribe([&](eng::Finger&) { ++cancels; });
  const glm::vec2 wall{540, 960};
  world.touch.TouchDown(1, wall);
  run(0.1f);
  // Makes sure that the finger is on the game area; over a button it would belong to the UI and
  // prove nothing.
  ASSERT_FALSE(world.touch.IsOverUi(wall));
  showEnd();
  // By now the opening dialog has cancelled this finger, so lifting it must raise no further
  // event.
  world.touch.TouchUp(1, wall);
  run(0.1f);
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(ups, 0) << "a release under the dialog would fire the block";
}

TEST_F(FlowTest, HudButtonsWaitWhileAnAdvertRuns) {
  session.props[PropType::BOMB] = 1;
  // Refreshes the prop buttons after the count was set behind the HUD's back.
  hud->_UpdateBtnState(true);
  hud->ShowRewardAds({});
  EXPECT_TRUE(hud->AdvertRunning());
  click("GameUI/bottom/bomb");
  // One bomb is in stock, so a click that got through would have been counted.
  EXPECT_EQ(session.uses, 0);
  ads->Close(false);
  run(0.1f);
  EXPECT_FALSE(hud->AdvertRunning());
  click("GameUI/bottom/bomb");
  EXPECT_EQ(session.uses, 1);
}

}  // namespace
