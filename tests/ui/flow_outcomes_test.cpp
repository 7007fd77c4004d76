// Every video flow of the HUD under every way a video can end, every dialog with a
// video button opened with none loaded, and the claim interstitial's pacing: the gain
// is exactly the flow's, and once the flow is over the game runs again.
#include <string>
#include <vector>

#include "ground/time_utils.h"
#include "platform/build_config.h"
#include "rules/def.h"
#include "save/inters_pacing.h"
#include "engine/waiting_for.h"
#include "ui/game_end.h"
#include "ui/hud_fixture.h"

namespace {

// How the provider ends a video. FailShow is armed through ads->failShow before the click; the
// other three are acted out by play().
enum class Video { Earn, Skip, FailShow, Silent };
enum class Flow { Double, Revive, Prop, Coin };

const char* Name(Video v) {
  switch (v) {
    case Video::Earn: return "earned";
    case Video::Skip: return "closed before the reward";
    case Video::FailShow: return "failed to show";
    case Video::Silent: return "never reported";
  }
  return "?";
}

const char* Name(Flow f) {
  switch (f) {
    case Flow::Double: return "double a reward";
    case Flow::Revive: return "revive";
    case Flow::Prop: return "props by video";
    case Flow::Coin: return "coin video";
  }
  return "?";
}

constexpr const char* kRestart = "GameUI/GameEnd/restart";

class FlowOutcomeTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // Frame time for the advert facade, as the game's root hands it over.
    Utils::UseScheduler(&world.scheduler);
    enter();
    session.coin = 150;
    listeners = AdsHelper::instance().rewardListenerCountForTests();
  }
  void TearDown() override {
    HudTest::TearDown();
    Utils::UseScheduler(nullptr);
  }

  // Opens the flow's dialog and waits for its fade-in; returns the video button.
  const char* open(Flow flow) {
    switch (flow) {
      case Flow::Double:
        hud->AddGotDiag(GotDiagType::MERGE, 8, [this](bool d) { granted.push_back(d); }, {Def::BLOCK_TYPE_BRICK});
        hud->ShowGotDiag([this] { ++gotClosed; });
        run(0.6f);
        return "GameUI/GotDiag/double";
      case Flow::Revive:
        hud->ShowEnd([this] { ++revives; });
        run(0.4f);
        return "GameUI/GameEnd/revive_ads";
      case Flow::Prop:
        click("GameUI/bottom/add_bomb");
        run(0.4f);
        return "GameUI/PropDiag/ads";
      case Flow::Coin:
        click("GameUI/top/coin/add_coin");
        run(0.4f);
        return "GameUI/CoinDiag/ads";
    }
    return "";
  }
  // The button that leaves the flow's dialog without a video.
  static const char* wayOut(Flow flow) {
    switch (flow) {
      case Flow::Double: return "GameUI/GotDiag/claim";
      case Flow::Revive: return kRestart;
      case Flow::Prop: return "GameUI/PropDiag/continue";
      case Flow::Coin: return "GameUI/CoinDiag/continue";
    }
    return "";
  }
  void play(Video video) {
    if (video == Video::Earn) {
      ads->Earn(true);
      ads->Close(true);
    } else if (video == Video::Skip) {
      ads->Close(false);
    } else if (video == Video::Silent) {
      const float bound = AdsHelper::kShowBoundMs / 1000.0f;
      world.Run(bound - 1, 0.25f);
      EXPECT_TRUE(hud->AdvertRunning()) << "the curtain waits for the network up to the bound";
      world.Run(1.5f, 0.25f);  // past it: the facade gives up on the show
    }
    run(0.5f);
  }
  // A restart reloads the screen: a new HUD over a game that starts unpaused.
  void followReload() {
    hud.reset();
    screen = std::make_unique<eng::Screen>(world);
    hud = std::make_unique<GameUI>(world, *screen, ProcessHudServices());
    hud->Bind(session);
    enter();
    reloads = 0;
  }
  // No dialog, no advert, no pause left, and every readiness listener gone with its
  // dialog.
  void expectQuiet() {
    EXPECT_EQ(session.pauseCnt, 0);
    EXPECT_EQ(world.clock.TimeScale(), 1);
    EXPECT_FALSE(hud->IsBusy());
    EXPECT_FALSE(AdsHelper::instance().isShowing());
    EXPECT_EQ(AdsHelper::instance().rewardListenerCountForTests(), listeners);
  }

  std::size_t listeners = 0;
  // One entry for each callback, true for a doubled reward. Comparing the whole vector catches a
  // missing answer and a repeated one alike.
  std::vector<bool> granted;
  int gotClosed = 0, revives = 0;
};

// The state expected once a flow is over. Bombs and coins are totals, not gains, and each case
// starts from 0 bombs and 150 coins.
struct OutcomeCase {
  Flow flow;
  Video video;
  std::vector<bool> granted;  // what the reward's claim got
  int revives;
  std::int32_t bombs, coin;
  // True for a revive whose video was not earned: the player has lost nothing yet and must still
  // choose.
  bool endStaysOpen;
};

TEST_F(FlowOutcomeTest, EachVideoFlowGainsOnlyWhenEarnedAndTheGameRunsAgain) {
  // An earned prop video ends with 2 bombs and still 150 coins, because the session's double
  // purchase is free. An earned coin video ends at 150 plus REWARD_AD_COIN. The other endings
  // leave both totals as they were.
  const std::vector<OutcomeCase> cases = {
      {Flow::Double, Video::Earn, {true}, 0, 0, 150, false},
      {Flow::Double, Video::Skip, {false}, 0, 0, 150, false},
      {Flow::Double, Video::FailShow, {false}, 0, 0, 150, false},
      {Flow::Double, Video::Silent, {false}, 0, 0, 150, false},
      {Flow::Revive, Video::Earn, {}, 1, 0, 150, false},
      {Flow::Revive, Video::Skip, {}, 0, 0, 150, true},
      {Flow::Revive, Video::FailShow, {}, 0, 0, 150, true},
      {Flow::Revive, Video::Silent, {}, 0, 0, 150, true},
      {Flow::Prop, Video::Earn, {}, 0, 2, 150, false},
      {Flow::Prop, Video::Skip, {}, 0, 0, 150, false},
      {Flow::Prop, Video::FailShow, {}, 0, 0, 150, false},
      {Flow::Prop, Video::Silent, {}, 0, 0, 150, false},
      {Flow::Coin, Video::Earn, {}, 0, 0, 150 + Def::REWARD_AD_COIN, false},
      {Flow::Coin, Video::Skip, {}, 0, 0, 150, false},
      {Flow::Coin, Video::FailShow, {}, 0, 0, 150, false},
      {Flow::Coin, Video::Silent, {}, 0, 0, 150, false},
  };
  for (const OutcomeCase& c : cases) {
    SCOPED_TRACE(std::string(Name(c.flow)) + ", " + Name(c.video));
    // Set before the dialog opens, so the show finds it whether it starts in the click or after a
    // fade-out.
    ads->failShow = c.video == Video::FailShow;
    const char* video = open(c.flow);
    ASSERT_TRUE(clickable(video)) << video;
    click(video);
    run(0.4f);  // the dialog's fade-out comes before the video
    play(c.video);
    EXPECT_EQ(granted, c.granted);
    EXPECT_EQ(revives, c.revives);
    EXPECT_EQ(session.props[PropType::BOMB], c.bombs);
    EXPECT_EQ(session.coin, c.coin);
    if (c.flow == Flow::Double) {
      EXPECT_EQ(gotClosed, 1) << "the dialog closes whatever the video did";
    }
    EXPECT_EQ(hud->gameEnd().IsOpen(), c.endStaysOpen);
    // The dialog that stayed open still holds its pause, so the flow is not over and expectQuiet
    // would fail until the restart has been taken.
    if (c.endStaysOpen) {
      // The player chooses again, with the buttons back on; restart is the way out.
      EXPECT_TRUE(clickable(video));
      ASSERT_TRUE(clickable(kRestart));
      click(kRestart);
      // The reload happens in a later frame than the click, so some time has to pass before it is
      // counted.
      run(0.1f);
      EXPECT_EQ(reloads, 1);
      EXPECT_EQ(session.pauseCnt, 0);
      followReload();
    }
    expectQuiet();
    // The next case starts from the same game.
    ads->failShow = false;
    granted.clear();
    gotClosed = revives = 0;
    session.coin = 150;
    session.props[PropType::BOMB] = 0;
  }
}

// Covers the button's three states: off with nothing loaded, on when a load comes in while the
// player is choosing, and off for good once the choice is made.
TEST_F(FlowOutcomeTest, WithNoVideoLoadedTheVideoButtonWaitsForTheRetryAndTheOtherWayOutWorks) {
  for (const Flow flow : {Flow::Double, Flow::Revive, Flow::Prop, Flow::Coin}) {
    SCOPED_TRACE(Name(flow));
    // Cleared before opening, because the dialog looks for a loaded video and asks for one as it
    // opens. The previous pass ended with a video ready.
    ads->rewardReady = false;
    const int requests = ads->rewardRequests;
    const char* video = open(flow);
    EXPECT_FALSE(clickable(video)) << "no video loaded";
    EXPECT_EQ(ads->rewardRequests, requests + 1) << "opening without a video asks for one";
    EXPECT_TRUE(clickable(wayOut(flow)));
    ads->BecomeReady();  // the load that was retried has come in
    EXPECT_TRUE(clickable(video));
    click(wayOut(flow));
    // No time has run since the click, so this load arrives while the dialog is still on its way
    // out. A listener that ignored the choice would turn the button on again.
    ads->BecomeReady();  // and another one after the choice
    EXPECT_FALSE(clickable(video)) << "nothing is offered after the choice";
    run(0.5f);
    // Only the revive dialog is left by a restart; the other three close over the same HUD.
    if (reloads > 0) followReload();
    expectQuiet();
    // The count runs over all passes, so it also shows that no earlier flow started a video.
    EXPECT_EQ(ads->rewardShows, 0);
    granted.clear();
  }
}

// The claim adds one to its moment's counter before the decision. From 10 it reaches 11, the
// advert shows and the counter ends at 0; from 9 it reaches 10 and nothing shows.
struct ClaimCase {
  IntersAdsType moment;
  GotDiagType got;
  std::int32_t counted;  // the moment's counter before the claim
  // On the day of installation the advert is held back but counting goes on, so 10 becomes 11 and
  // stays there.
  bool installedToday;
  bool shown;
  std::int32_t after;  // the counter once the claim is over
};

TEST_F(FlowOutcomeTest, AClaimShowsAnInterstitialOnlyAfterItsCountAndItsDay) {
  const std::vector<ClaimCase> cases = {
      {IntersAdsType::MERGE, GotDiagType::MERGE, 10, false, true, 0},
      {IntersAdsType::MERGE, GotDiagType::MERGE, 10, true, false, 11},
      {IntersAdsType::MERGE, GotDiagType::MERGE, 9, false, false, 10},
      {IntersAdsType::QUESTION, GotDiagType::QUESTION, 10, false, true, 0},
      {IntersAdsType::QUESTION, GotDiagType::QUESTION, 10, true, false, 11},
  };
  for (const ClaimCase& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.moment)) + " at " + std::to_string(c.counted) +
                 (c.installedToday ? " installed today" : " installed yesterday"));
    AdsDataMgr& pacing = AdsDataMgr::Inst();
    // The store is shared by the cases and the last one may have left 10 or 11 behind, so the
    // counter is emptied before it is raised to the wanted value.
    pacing.ResetIntersTimes(c.moment, false);
    for (int i = 0; i < c.counted; ++i) pacing.AddIntersTimes(c.moment, false);
    const std::int64_t today = Utils::SecondsZero(Utils::Now());
    // Subtracting a full day from the start of today puts the installation on the day before,
    // whatever the hour at which the test runs.
    pacing.data.installTime = c.installedToday ? today : today - Utils::DAY_SECONDS;
    const int shows = ads->interstitialShows;

    const std::int32_t block = c.got == GotDiagType::QUESTION ? Def::BLOCK_TYPE_QUESTION : 8;
    hud->AddGotDiag(c.got, block, [this](bool d) { granted.push_back(d); }, {Def::BLOCK_TYPE_COIN});
    hud->ShowGotDiag([this] { ++gotClosed; });
    run(0.6f);
    click("GameUI/GotDiag/claim");
    // Checked before any time runs: the interstitial starts within the click. The difference is
    // used because the fake's count carries over between cases.
    EXPECT_EQ(ads->interstitialShows - shows, c.shown ? 1 : 0);
    if (c.shown) {
      // Leaves the advert up for half a second so that a reward granted too early would have time
      // to appear.
      run(0.5f);
      EXPECT_TRUE(granted.empty()) << "the reward waits for the advert";
      EXPECT_TRUE(hud->AdvertRunning());
      ads->CloseInterstitial();
    }
    run(0.5f);
    EXPECT_EQ(granted, std::vector<bool>{false}) << "a claim is the single reward";
    EXPECT_EQ(gotClosed, 1);
    EXPECT_EQ(pacing.GetIntersTimes(c.moment), c.after);
    expectQuiet();
    granted.clear();
    gotClosed = 0;
  }
}

TEST_F(FlowOutcomeTest, AnInterstitialThatFailsToShowStillLetsTheRestartHappen) {
  for (int i = 0; i < INTERS_RESTART_THRESHOLD; ++i)
    AdsDataMgr::Inst().AddIntersTimes(IntersAdsType::RESTART, false);
  ads->failShow = true;
  click("GameUI/top/setting");
  run(0.4f);
  click("GameUI/SettingLayer/restart");
  run(0.4f);
  EXPECT_EQ(ads->interstitialShows, 1);
  run(0.1f);
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(session.pauseCnt, 0);
  EXPECT_FALSE(hud->AdvertRunning());
  // Not seen, so not counted as shown: the moment stays due, and so it is saved.
  EXPECT_EQ(AdsDataMgr::Inst().GetIntersTimes(IntersAdsType::RESTART), INTERS_RESTART_THRESHOLD + 1);
  AdsDataMgr::destroy();
  EXPECT_EQ(AdsDataMgr::Inst().GetIntersTimes(IntersAdsType::RESTART), INTERS_RESTART_THRESHOLD + 1);
}

TEST_F(FlowOutcomeTest, WithAdvertsOffEveryVideoButtonGrantsWithoutAVideo) {
  ::Test::UseDebugFlag([] { return true; });
  ::Test::destroy();
  ::Test::testOn(TestID::AdsOff);
  ads->rewardReady = false;  // nothing is ever loaded while adverts are off
  if (!build_config::debugFeatures) {
    // A release build has no such switch: no video is loaded, so none can be pressed.
    for (const Flow flow : {Flow::Double, Flow::Prop, Flow::Coin, Flow::Revive}) {
      SCOPED_TRACE(Name(flow));
      EXPECT_FALSE(clickable(open(flow)));
      if (flow == Flow::Revive) break;  // its way out restarts the game
      click(wayOut(flow));
      run(0.5f);
    }
    EXPECT_EQ(granted, std::vector<bool>{false});
    EXPECT_EQ(revives, 0);
    EXPECT_EQ(session.props[PropType::BOMB], 0);
    EXPECT_EQ(session.coin, 150);
    return;
  }
  struct Case {
    Flow flow;
    std::vector<bool> granted;
    int revives;
    std::int32_t bombs, coin;
  };
  for (const Case& c : {Case{Flow::Double, {true}, 0, 0, 150}, Case{Flow::Revive, {}, 1, 0, 150},
                        Case{Flow::Prop, {}, 0, 2, 150}, Case{Flow::Coin, {}, 0, 0, 150 + Def::REWARD_AD_COIN}}) {
    SCOPED_TRACE(Name(c.flow));
    const char* video = open(c.flow);
    ASSERT_TRUE(clickable(video)) << "the switch stands in for a loaded video";
    click(video);
    run(0.5f);
    EXPECT_EQ(granted, c.granted);
    EXPECT_EQ(revives, c.revives);
    EXPECT_EQ(session.props[PropType::BOMB], c.bombs);
    EXPECT_EQ(session.coin, c.coin);
    expectQuiet();
    granted.clear();
    revives = 0;
    session.coin = 150;
    session.props[PropType::BOMB] = 0;
  }
  EXPECT_EQ(ads->rewardShows, 0);
}

TEST_F(FlowOutcomeTest, ARewardReportedAfterTheCloseIsLoggedAndNotGranted) {
  const char* video = open(Flow::Coin);
  click(video);
  run(0.4f);
  // Closing without a reward answers the flow with a refusal, and that answer is final.
  ads->Close(false);
  ads->Earn(true);  // too late: the flow has already answered
  run(0.5f);
  EXPECT_EQ(session.coin, 150);
  expectQuiet();
  bool logged = false;
  // Looks for part of the message, so rewording that log line means changing this text too.
  for (const std::string& e : errors) logged = logged || e.find("after the close") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(FlowOutcomeTest, AFlowEnteredAgainWhileItsDialogIsOpenPausesOnce) {
  struct Case {
    const char* name;
    // A member pointer lets one loop enter flows that have different click handlers.
    void (GameUI::*enter)();
    const char* wayOut;
  };
  for (const Case& c : {Case{"settings", &GameUI::OnClickSetting, "GameUI/SettingLayer/resume"},
                        Case{"coins", &GameUI::OnClickAddCoin, "GameUI/CoinDiag/continue"},
                        Case{"props", &GameUI::OnClickAddHori, "GameUI/PropDiag/continue"}}) {
    SCOPED_TRACE(c.name);
    (hud.get()->*c.enter)();
    const std::int32_t paused = session.pauseCnt;  // the coin flow holds two
    (hud.get()->*c.enter)();  // a key or a second source while it is open
    EXPECT_EQ(session.pauseCnt, paused);
    run(0.4f);
    // One way out has to release everything. Had the second entry paused as well, a pause would be
    // left over after this click and expectQuiet would fail.
    click(c.wayOut);
    run(0.4f);
    expectQuiet();
  }
}

TEST_F(FlowOutcomeTest, AfterASkippedReviveTheVideoButtonWaitsForTheNextVideo) {
  const char* video = open(Flow::Revive);
  click(video);
  // Cleared between the start of the show and its close, because the dialog looks at readiness
  // again when the skipped video puts its buttons back.
  ads->rewardReady = false;  // the next video has not loaded yet
  ads->Close(false);
  run(0.2f);
  EXPECT_TRUE(hud->gameEnd().IsOpen());
  EXPECT_FALSE(clickable(video));
  EXPECT_TRUE(clickable(kRestart));
  ads->BecomeReady();
  EXPECT_TRUE(clickable(video)) << "the player is choosing again";
  // The second round has to work like a first one: the skipped video must not have used up the
  // dialog's single answer.
  click(video);
  ads->Earn(true);
  ads->Close(true);
  run(0.5f);
  EXPECT_EQ(revives, 1);
  expectQuiet();
}

}  // namespace
