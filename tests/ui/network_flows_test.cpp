// The HUD's advert flows over the whole advertising stack: the facade, the network
// provider's state machine and a network the test drives event by event. Every flow
// ends with the game unpaused, whatever the advert did.
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ground/time_utils.h"
#include "rules/def.h"
#include "save/inters_pacing.h"
#include "ads/ads_ios.h"
#include "ads/scripted_ad_network.h"
#include "engine/waiting_for.h"
#include "ui/game_end.h"
#include "ui/got_diag.h"
#include "ui/hud_fixture.h"

namespace {

constexpr auto kVideo = AdFormat::Rewarded;
constexpr auto kInters = AdFormat::Interstitial;
constexpr const char* kRestart = "GameUI/GameEnd/restart";
constexpr const char* kReviveAds = "GameUI/GameEnd/revive_ads";
constexpr const char* kClaim = "GameUI/GotDiag/claim";
constexpr const char* kDouble = "GameUI/GotDiag/double";
constexpr std::int64_t kDay = 24 * 3600;

// How the network ends a video it was asked to show.
enum class Outcome { Earn, Skip, FailShow, LateReward };

class NetworkFlowTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    auto owned = std::make_unique<ScriptedAdNetwork>();
    net = owned.get();
    enterWithAdNetwork(std::move(owned));
  }
  void TearDown() override {
    HudTest::TearDown();
    Utils::UseScheduler(nullptr);
  }

  void loadBoth() {
    net->Loaded(kInters);
    net->Loaded(kVideo);
    run(0.05f);
  }
  // The network plays the video on screen to `outcome`; the 200 ms grace after its close
  // has passed when this returns.
  void play(Outcome outcome) {
    const AdObject video = net->Latest(kVideo);
    ASSERT_TRUE(net->objects.at(video).visible) << "no video on screen";
    switch (outcome) {
      case Outcome::Earn:
        net->Post(video, AdEventKind::Opening);
        net->Post(video, AdEventKind::EarnedReward);
        net->Post(video, AdEventKind::Closed);
        break;
      case Outcome::Skip:
        net->Post(video, AdEventKind::Opening);
        net->Post(video, AdEventKind::Closed);
        break;
      case Outcome::FailShow: net->Post(video, AdEventKind::FailedToShow, "no fill"); break;
      case Outcome::LateReward:  // watched, but the reward is heard after the grace
        net->Post(video, AdEventKind::Closed);
        run(0.3f);
        net->Post(video, AdEventKind::EarnedReward);
        break;
    }
    run(0.3f);
  }
  void showEnd() {
    hud->ShowEnd([this] { ++revives; });
    run(0.4f);
  }
  void queueReward(GotDiagType type, std::vector<bool>& granted) {
    hud->AddGotDiag(type, 8, [&granted](bool isDouble) { granted.push_back(isDouble); },
                    {Def::BLOCK_TYPE_HORIZONTAL});
    hud->ShowGotDiag([this] { ++dialogsClosed; });
    run(0.6f);
  }
  bool quiet() {
    return session.pauseCnt == 0 && world.clock.TimeScale() == 1 && !hud->IsBusy() &&
           !AdsHelper::instance().isShowing();
  }

  ScriptedAdNetwork* net = nullptr;
  int revives = 0;
  int dialogsClosed = 0;
};

TEST_F(NetworkFlowTest, DoublingAReward) {
  struct Case {
    const char* name;
    Outcome outcome;
    bool doubled;
  };
  const std::vector<Case> cases = {
      {"earned", Outcome::Earn, true},
      {"skipped", Outcome::Skip, false},
      {"failed to show", Outcome::FailShow, false},
      {"reward after the grace", Outcome::LateReward, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loadBoth();
    std::vector<bool> granted;
    dialogsClosed = 0;
    queueReward(GotDiagType::MERGE, granted);
    ASSERT_TRUE(clickable(kDouble));
    click(kDouble);
    EXPECT_TRUE(hud->AdvertRunning());
    play(c.outcome);
    run(0.5f);
    EXPECT_EQ(granted, std::vector<bool>{c.doubled});
    EXPECT_EQ(dialogsClosed, 1) << "the dialog closes whatever the video did";
    EXPECT_FALSE(hud->gotDiag().IsOpen());
    EXPECT_TRUE(quiet());
    if (c.outcome == Outcome::LateReward) {
      // Never granted after "no reward" was answered, but kept in the log to be seen.
      bool logged = false;
      for (const std::string& e : errors) logged |= e.find("came after the video's close") != std::string::npos;
      EXPECT_TRUE(logged);
    }
  }
}

TEST_F(NetworkFlowTest, ReviveByVideo) {
  loadBoth();
  showEnd();
  EXPECT_EQ(session.pauseCnt, 1);
  click(kReviveAds);
  play(Outcome::Skip);
  EXPECT_EQ(revives, 0);
  EXPECT_TRUE(hud->gameEnd().IsOpen());
  EXPECT_TRUE(clickable(kRestart)) << "the player chooses again";
  EXPECT_FALSE(clickable(kReviveAds)) << "the next video has not loaded yet";
  EXPECT_EQ(session.pauseCnt, 1);

  net->Loaded(kVideo);  // the provider asked for the next one at the close
  run(0.05f);
  ASSERT_TRUE(clickable(kReviveAds));
  click(kReviveAds);
  play(Outcome::Earn);
  run(0.5f);
  EXPECT_EQ(revives, 1);
  EXPECT_FALSE(hud->gameEnd().IsOpen());
  EXPECT_TRUE(quiet());
}

TEST_F(NetworkFlowTest, TheRestartInterstitialComesAtItsCount) {
  loadBoth();
  AdsDataMgr& pacing = AdsDataMgr::Inst();
  for (int i = 0; i < INTERS_RESTART_THRESHOLD; ++i) pacing.AddIntersTimes(IntersAdsType::RESTART, false);
  showEnd();
  click(kRestart);
  const AdObject shown = net->Latest(kInters);
  EXPECT_TRUE(net->objects.at(shown).visible);
  EXPECT_TRUE(hud->AdvertRunning());
  run(1.0f);
  EXPECT_EQ(reloads, 0) << "no restart while the advert is up";
  net->Post(shown, AdEventKind::Closed);
  run(0.1f);
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(session.pauseCnt, 0);
  EXPECT_EQ(session.clock.TimeScale(), 1);
  AdsDataMgr::destroy();  // the counter went to the file
  EXPECT_EQ(AdsDataMgr::Inst().GetIntersTimes(IntersAdsType::RESTART), 0);
  EXPECT_NE(net->Latest(kInters), shown) << "a fresh interstitial is loading";
}

TEST_F(NetworkFlowTest, AClaimInterstitialNeedsItsCountAndAnotherDay) {
  struct Case {
    const char* name;
    GotDiagType type;
    IntersAdsType moment;
    std::int64_t installedDaysAgo;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"merge on the install day", GotDiagType::MERGE, IntersAdsType::MERGE, 0, false},
      {"merge the day after", GotDiagType::MERGE, IntersAdsType::MERGE, 1, true},
      {"question the day after", GotDiagType::QUESTION, IntersAdsType::QUESTION, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loadBoth();
    AdsDataMgr& pacing = AdsDataMgr::Inst();
    pacing.Reset();
    pacing.data.installTime = Utils::SecondsZero(Utils::Now()) - c.installedDaysAgo * kDay;
    for (int i = 0; i < INTERS_MERGE_THRESHOLD; ++i) pacing.AddIntersTimes(c.moment, false);
    std::vector<bool> granted;
    queueReward(c.type, granted);
    click(kClaim);
    const AdObject inters = net->Latest(kInters);
    EXPECT_EQ(net->objects.at(inters).visible, c.shown);
    if (c.shown) {
      EXPECT_TRUE(granted.empty()) << "the reward waits for the advert";
      net->Post(inters, AdEventKind::Closed);
    }
    run(0.6f);
    EXPECT_EQ(granted, std::vector<bool>{false}) << "a claim is the single reward";
    EXPECT_EQ(pacing.GetIntersTimes(c.moment), c.shown ? 0 : INTERS_MERGE_THRESHOLD + 1);
    EXPECT_TRUE(quiet());
  }
}

TEST_F(NetworkFlowTest, PropsByVideoAndByCoins) {
  struct Case {
    const char* name;
    std::int32_t coin;
    const char* button;
    Outcome outcome;  // for the video
    std::int32_t bombs, coinAfter;
    bool coinDialog;  // too few coins: the coin dialog opens instead
  };
  const std::vector<Case> cases = {
      {"video watched", 150, "GameUI/PropDiag/ads", Outcome::Earn, 2, 150, false},
      {"video skipped", 150, "GameUI/PropDiag/ads", Outcome::Skip, 0, 150, false},
      {"video failed", 150, "GameUI/PropDiag/ads", Outcome::FailShow, 0, 150, false},
      {"150 coins", 150, "GameUI/PropDiag/buy", Outcome::Earn, 0, 150, true},
      {"400 coins", 400, "GameUI/PropDiag/buy", Outcome::Earn, 1, 200, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loadBoth();
    session.coin = c.coin;
    session.props[PropType::BOMB] = 0;
    ASSERT_TRUE(click("GameUI/bottom/add_bomb"));
    run(0.6f);
    ASSERT_TRUE(clickable(c.button));
    click(c.button);
    run(0.6f);  // the choice is carried out once the dialog has faded out
    if (std::string(c.button).ends_with("ads")) play(c.outcome);
    if (c.coinDialog) {
      EXPECT_GT(session.pauseCnt, 0) << "the coin dialog holds its pauses";
      ASSERT_TRUE(clickable("GameUI/CoinDiag/continue"));
      click("GameUI/CoinDiag/continue");
      run(0.6f);
    }
    EXPECT_EQ(session.props[PropType::BOMB], c.bombs);
    EXPECT_EQ(session.coin, c.coinAfter);
    EXPECT_TRUE(quiet());
  }
}

TEST_F(NetworkFlowTest, ACoinVideo) {
  struct Case {
    const char* name;
    Outcome outcome;
    std::int32_t gained;
  };
  for (const Case c : {Case{"watched", Outcome::Earn, Def::REWARD_AD_COIN}, Case{"skipped", Outcome::Skip, 0},
                       Case{"reward after the grace", Outcome::LateReward, 0}}) {
    SCOPED_TRACE(c.name);
    loadBoth();
    session.coin = 30;
    ASSERT_TRUE(click("GameUI/top/coin/add_coin"));
    run(0.6f);
    ASSERT_TRUE(clickable("GameUI/CoinDiag/ads"));
    click("GameUI/CoinDiag/ads");
    run(0.6f);  // the video starts once the dialog has faded out
    play(c.outcome);
    EXPECT_EQ(session.coin, 30 + c.gained);
    EXPECT_TRUE(quiet());
  }
}

// The network fails the first load: the double button stays off until the back-off has
// asked again and the video has come, while the dialog still waits for the player.
TEST_F(NetworkFlowTest, AFailedLoadIsRetriedAndTheVideoButtonComesOn) {
  net->Loaded(kInters);
  net->FailLoad(kVideo);
  run(0.05f);
  const int loads = net->Loads(kVideo);
  std::vector<bool> granted;
  queueReward(GotDiagType::MERGE, granted);
  EXPECT_FALSE(clickable(kDouble));
  EXPECT_TRUE(clickable(kClaim));
  run(5.0f);
  EXPECT_GT(net->Loads(kVideo), loads) << "asked again";
  EXPECT_FALSE(clickable(kDouble));
  net->Loaded(kVideo);
  run(0.05f);
  ASSERT_TRUE(clickable(kDouble));
  click(kDouble);
  play(Outcome::Earn);
  run(0.5f);
  EXPECT_EQ(granted, std::vector<bool>{true});
  EXPECT_TRUE(quiet());
}

// A restart (a reload of the game screen) while a video or its 200 ms grace is pending:
// what the network reports afterwards reaches no part of the HUD that has gone.
TEST_F(NetworkFlowTest, ARestartWhileACompletionIsPendingReachesNothingDestroyed) {
  struct Case {
    const char* name;
    bool closedBeforeTheRestart;  // the restart falls inside the close's grace
  };
  for (const Case c : {Case{"video on screen", false}, Case{"inside the grace", true}}) {
    SCOPED_TRACE(c.name);
    if (!hud) {
      hud = std::make_unique<GameUI>(world, *screen, ProcessHudServices());
      hud->Bind(session);
      enter();
    }
    loadBoth();
    const std::size_t listeners = AdsHelper::instance().rewardListenerCountForTests();
    std::vector<bool> granted;
    queueReward(GotDiagType::MERGE, granted);
    revives = 0;
    showEnd();
    ASSERT_TRUE(clickable(kReviveAds));
    click(kReviveAds);
    ASSERT_TRUE(hud->AdvertRunning());
    const AdObject video = net->Latest(kVideo);
    net->Post(video, AdEventKind::EarnedReward);
    if (c.closedBeforeTheRestart) {
      net->Post(video, AdEventKind::Closed);
      run(0.05f);
    }
    hud->RestartGame();
    hud.reset();  // the reload destroys the old screen's HUD
    run(0.05f);
    EXPECT_EQ(AdsHelper::instance().rewardListenerCountForTests(), listeners) << "the dialogs' subscriptions went with them";
    net->Post(video, AdEventKind::Closed);
    net->Loaded(kVideo);
    run(0.5f);
    EXPECT_EQ(revives, 0);
    EXPECT_TRUE(granted.empty());
    EXPECT_EQ(session.pauseCnt, 0);
    EXPECT_EQ(world.clock.TimeScale(), 1);
    EXPECT_FALSE(AdsHelper::instance().isShowing()) << "the show ended all the same";
  }
}

// From the show to the completion every HUD button and key waits, whoever asked for
// the advert; the stand-in's own Escape closes it and is not taken as a second key.
TEST_F(NetworkFlowTest, HudButtonsAndKeysAreInertWhileAnAdvertIsInFlight) {
  enum class Up { HudVideo, OtherInterstitial, InsideTheGrace };
  struct Case {
    const char* name;
    Up up;
  };
  const std::vector<Case> cases = {
      {"the HUD's video", Up::HudVideo},
      {"an interstitial asked for elsewhere", Up::OtherInterstitial},
      {"a closed video inside its grace", Up::InsideTheGrace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loadBoth();
    session.props[PropType::BOMB] = 2;
    session.uses = 0;
    hud->_UpdateBtnState(true);
    if (c.up == Up::OtherInterstitial) {
      AdsHelper::instance().showInterstitial({});
    } else {
      hud->ShowRewardAds({});
    }
    if (c.up == Up::InsideTheGrace) {
      net->Post(net->Latest(kVideo), AdEventKind::Closed);
      run(0.05f);
    }
    for (const char* key : {"Escape", "Space", "P", "AC Back"}) EXPECT_FALSE(hud->OnKey(key)) << key;
    click("GameUI/bottom/bomb");
    EXPECT_EQ(session.uses, 0);
    if (c.up == Up::HudVideo) play(Outcome::Skip);
    if (c.up == Up::OtherInterstitial) net->Post(net->Latest(kInters), AdEventKind::Closed);
    run(0.4f);
    EXPECT_TRUE(quiet());
    click("GameUI/bottom/bomb");
    EXPECT_EQ(session.uses, 1) << "the buttons work again after the advert";
  }
  EXPECT_FALSE(hud->OnKey("Q")) << "not a HUD key";
  EXPECT_TRUE(hud->OnKey("Escape")) << "with nothing up the key opens the settings";
  showEnd();
  EXPECT_FALSE(hud->OnKey("Escape")) << "the end dialog is up";
}

// Random players, networks and waits over every dialog with a video: whatever the
// adverts do, every reward is answered once, a revive needs a dialog that asked for it,
// coins and stocks never go below 0, and whenever no dialog or advert is up the game
// runs unpaused.
TEST_F(NetworkFlowTest, RandomOutcomesLeaveNoPauseBehind) {
  session.coin = 100000;  // the way out of an end dialog left open at the end
  std::map<int, int> answers;  // reward command -> times answered
  int commands = 0, ends = 0;
  revives = 0;
  auto onScreen = [&](AdFormat f) {
    const AdObject o = net->Latest(f);
    return o && net->objects.at(o).visible && !net->objects.at(o).dropped ? o : AdObject{0};
  };
  auto checkQuiet = [&](const char* when) {
    if (hud->IsBusy()) return;
    ASSERT_EQ(session.pauseCnt, 0) << when;
    ASSERT_EQ(world.clock.TimeScale(), 1) << when;
  };
  for (unsigned seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 80; ++step) {
      switch (pick(11)) {
        case 0:
          if (!hud->IsBusy()) {
            ++ends;
            hud->ShowEnd([this] { ++revives; });
            run(0.4f);  // faded in
          }
          break;
        case 1: click(kReviveAds); break;
        case 2:
          if (!hud->IsBusy()) {
            const int id = commands++;
            answers[id] = 0;
            hud->AddGotDiag(GotDiagType::MERGE, 8, [&answers, id](bool) { ++answers[id]; },
                            {Def::BLOCK_TYPE_HORIZONTAL});
            hud->ShowGotDiag({});
            run(0.6f);
          }
          break;
        case 3: click(pick(2) ? kDouble : kClaim); break;
        case 4:
          for (AdFormat f : {kVideo, kInters})
            if (const AdObject o = net->Latest(f); o && !net->objects.at(o).dropped && pick(2)) net->Loaded(f);
          break;
        case 5:
          if (const AdObject v = net->Latest(kVideo); v && !net->objects.at(v).dropped && !net->objects.at(v).loaded)
            net->FailLoad(kVideo);
          break;
        case 6:
          if (const AdObject v = onScreen(kVideo)) {
            const AdEventKind kinds[] = {AdEventKind::EarnedReward, AdEventKind::Closed, AdEventKind::FailedToShow};
            net->Post(v, kinds[pick(3)]);
          }
          break;
        case 7:
          if (const AdObject i = onScreen(kInters)) net->Post(i, pick(4) ? AdEventKind::Closed : AdEventKind::FailedToShow);
          break;
        case 8: click(pick(2) ? "GameUI/bottom/add_bomb" : "GameUI/top/coin/add_coin"); break;
        case 9: {
          const char* buttons[] = {"GameUI/PropDiag/ads", "GameUI/PropDiag/buy", "GameUI/PropDiag/continue",
                                   "GameUI/CoinDiag/ads", "GameUI/CoinDiag/continue"};
          click(buttons[pick(5)]);
          break;
        }
        default: run(0.05f * static_cast<float>(1 + pick(120))); break;
      }
      run(0.02f);
      ASSERT_GE(session.coin, 0);
      ASSERT_GE(session.props[PropType::BOMB], 0);
      checkQuiet("after a step");
      for (const auto& [id, n] : answers) ASSERT_LE(n, 1) << "reward " << id << " answered twice";
      ASSERT_LE(revives, ends);
    }
    // Way out: the network ends what it shows, the player answers what is open.
    for (int i = 0; i < 40 && (hud->IsBusy() || AdsHelper::instance().isShowing()); ++i) {
      if (const AdObject v = onScreen(kVideo)) net->Post(v, AdEventKind::Closed);
      if (const AdObject o = onScreen(kInters)) net->Post(o, AdEventKind::Closed);
      run(0.5f);
      for (const char* out : {kClaim, "GameUI/GameEnd/revive_coin", "GameUI/PropDiag/continue", "GameUI/CoinDiag/continue"})
        click(out);
      run(0.5f);
    }
    run(1.0f);
    EXPECT_TRUE(quiet());
  }
  for (const auto& [id, n] : answers) EXPECT_EQ(n, 1) << "reward " << id;
  EXPECT_GT(commands, 0);
  EXPECT_GT(ends, 0);
}

}  // namespace
