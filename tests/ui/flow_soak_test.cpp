// Random sequences of clicks, advert outcomes and waits over the HUD's flows; at every
// quiet point the game runs again and nothing was granted twice.
#include <map>
#include <random>
#include <string>

#include "rules/def.h"
#include "ui/game_end.h"
#include "ui/got_diag.h"
#include "ui/hud_fixture.h"

namespace {

class FlowSoakTest : public HudTest {
 protected:
  // A restart reloads the screen: a new HUD on a new screen, and a new game whose
  // pause count starts at 0.
  void followReload() {
    if (reloads == seenReloads) return;
    seenReloads = reloads;
    hud.reset();
    screen = std::make_unique<eng::Screen>(world);
    hud = std::make_unique<GameUI>(world, *screen, ProcessHudServices());
    hud->Bind(session);
    session.ResetPause();
    enter();
  }
  bool quiet() const { return !hud->IsBusy() && !AdsHelper::instance().isShowing(); }
  int seenReloads = 0;
};

TEST_F(FlowSoakTest, PausesBalanceAndEveryRewardIsAnsweredOnce) {
  const char* buttons[] = {"GameUI/GameEnd/restart", "GameUI/GameEnd/revive_ads", "GameUI/GameEnd/revive_coin",
                           "GameUI/GotDiag/claim", "GameUI/GotDiag/double", "GameUI/bottom/add_bomb",
                       "GameUI/top/coin/add_coin", "GameUI/PropDiag/ads", "GameUI/PropDiag/buy",
                       "GameUI/PropDiag/continue", "GameUI/CoinDiag/ads", "GameUI/CoinDiag/continue",
                       "GameUI/top/setting", "GameUI/SettingLayer/restart", "GameUI/SettingLayer/privacy",
                       "GameUI/SettingLayer/resume"};
  constexpr int kButtons = sizeof(buttons) / sizeof(buttons[0]);
  for (unsigned seed = 1; seed <= 12; ++seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    session.coin = 50 + 10 * pick(60);
    // Coins move by whole hundreds only: a video's 100, a prop's or a revive's 200.
    const std::int32_t coinParity = session.coin % Def::REWARD_AD_COIN;
    std::map<int, int> answers;  // reward id -> callbacks
    int rewards = 0, shows = 0, showsDone = 0, revives = 0, ends = 0;
    enter();
    for (int step = 0; step < 400; ++step) {
      switch (pick(9)) {
        case 0:
          if (!hud->gameEnd().IsOpen()) ++ends;
          hud->ShowEnd([&] { ++revives; });
          break;
        case 1: {
          const int id = rewards++;
          answers[id] = 0;
          hud->AddGotDiag(pick(2) ? GotDiagType::MERGE : GotDiagType::QUESTION, pick(2) ? 8 : Def::BLOCK_TYPE_QUESTION,
                          [&answers, id](bool) { ++answers[id]; }, {Def::BLOCK_TYPE_BOMB});
          ++shows;
          hud->ShowGotDiag([&] { ++showsDone; });
          break;
        }
        case 2:
        case 3: click(buttons[pick(kButtons)]); break;
        case 4:
          if (AdsHelper::instance().isShowing()) {
            const bool earn = pick(2);
            if (ads->reward && pick(2)) ads->Earn(earn);
            if (ads->close) ads->Close(earn);
            if (ads->interstitial) ads->CloseInterstitial();
          }
          break;
        case 5: ads->rewardReady = pick(2); break;
        case 6: ads->BecomeReady(); break;
        case 7:
          ads->interstitialReady = pick(2);
          ads->failShow = pick(4) == 0;  // now and then a show that cannot start
          break;
        default: run(0.05f * float(1 + pick(10))); break;
      }
      followReload();
      ASSERT_GE(session.coin, 0);
      ASSERT_EQ(session.coin % Def::REWARD_AD_COIN, coinParity);
      ASSERT_LE(revives, ends) << "seed " << seed << " step " << step;
      if (quiet()) {
        ASSERT_EQ(session.pauseCnt, 0) << "seed " << seed << " step " << step;
        ASSERT_EQ(world.clock.TimeScale(), 1);
      }
    }
    for (const auto& [id, n] : answers) ASSERT_LE(n, 1) << "reward " << id << " seed " << seed;
    // Wind down: answer whatever is still up, let the adverts finish.
    ads->failShow = false;
    for (int i = 0; i < 60 && !quiet(); ++i) {
      if (ads->close) ads->Close(false);
      if (ads->interstitial) ads->CloseInterstitial();
      click("GameUI/GotDiag/claim");
      click("GameUI/PropDiag/continue");
      click("GameUI/CoinDiag/continue");
      click("GameUI/SettingLayer/resume");
      click("GameUI/GameEnd/restart");
      run(0.6f);
      followReload();
    }
    ASSERT_TRUE(quiet()) << "seed " << seed;
    EXPECT_LE(showsDone, shows) << "seed " << seed;
    EXPECT_EQ(session.pauseCnt, 0);
    ads->reward = {};
    ads->close = {};
    ads->interstitial = {};
  }
}

}  // namespace
