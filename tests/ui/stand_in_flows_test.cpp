// The HUD over the desktop's stand-in network, as the binary runs it with --ads: the
// placeholder covers the window on the world's overlay, plays out on real time while
// the game is paused, and the files say what the flow did.
#include <memory>
#include <string>
#include <vector>

#include "rules/def.h"
#include "save/inters_pacing.h"
#include "ads/ads_ios.h"
#include "ads/desktop_ad_network.h"
#include "engine/waiting_for.h"
#include "ui/game_end.h"
#include "ui/got_diag.h"
#include "ui/hud_fixture.h"

namespace {

constexpr const char* kRestart = "GameUI/GameEnd/restart";
constexpr const char* kDouble = "GameUI/GotDiag/double";

class StandInFlowTest : public HudTest {
 protected:
  void start(DesktopAdsScript script) {
    auto owned = std::make_unique<DesktopAdNetwork>(world, script);
    // The raw pointer has to be taken before the move, which leaves owned empty.
    net = owned.get();
    enterWithAdNetwork(std::move(owned));  // the loads (0.5 s) end during the entrance
  }
  void TearDown() override {
    HudTest::TearDown();
    // The scheduler is not part of the fixture, so it is cleared here to keep one test's setting
    // from reaching the next.
    Utils::UseScheduler(nullptr);
  }
  eng::Widget* placeholder() { return world.overlay.Root().Find(DesktopAdNetwork::kPlaceholderName); }
  // The fallback text gives a readable mismatch when no placeholder is up, instead of a null
  // dereference.
  std::string title() {
    eng::Widget* p = placeholder();
    return p ? p->Find("title")->label->text : "<none>";
  }
  // Presses and releases at the widget's centre, so the tap goes through the overlay's own pointer
  // handling. A placeholder must be showing, as its pointer is not checked.
  void tapOverlay(const char* name) {
    eng::Widget* w = placeholder()->Find(name);
    const glm::vec2 at = world.overlay.ScreenRect(*w).Center();
    world.overlay.PointerDown(at);
    world.overlay.PointerUp(at);
  }
  // The stored counters, as a new run of the game would read them.
  std::int32_t storedRestarts() {
    // Dropping the instance makes Inst() build a new one. A reference taken earlier, such as
    // pacing in the first test, must not be used after this call.
    AdsDataMgr::destroy();
    return AdsDataMgr::Inst().GetIntersTimes(IntersAdsType::RESTART);
  }

  // Not owned: start() hands the network over, so the pointer is good only as long as the new
  // owner keeps it.
  DesktopAdNetwork* net = nullptr;
};

TEST_F(StandInFlowTest, ARestartWithAnInterstitialDueShowsThePlaceholderThenANewGame) {
  start({});
  AdsDataMgr& pacing = AdsDataMgr::Inst();
  for (int i = 0; i < INTERS_RESTART_THRESHOLD; ++i) pacing.AddIntersTimes(IntersAdsType::RESTART, true);
  hud->ShowEnd({});
  run(0.4f);
  click(kRestart);
  EXPECT_EQ(title(), "Interstitial (stand-in)");
  EXPECT_TRUE(world.overlay.IsOverUi(world.ScreenSize() * 0.5f)) << "it covers the window";
  EXPECT_EQ(session.clock.TimeScale(), 0) << "the game stays paused under it";
  run(1.0f);
  EXPECT_EQ(reloads, 0);
  run(0.3f);
  EXPECT_EQ(placeholder(), nullptr);
  EXPECT_EQ(reloads, 1) << "a new game after the advert";
  EXPECT_EQ(session.pauseCnt, 0);
  EXPECT_EQ(storedRestarts(), 0);
  EXPECT_EQ(session.clears, 1) << "the running game is emptied once, by the session";
}

TEST_F(StandInFlowTest, DoublingThroughThePlaceholder) {
  struct Case {
    const char* name;
    DesktopAdsScript::Reward reward;
    float closeByHandAt;  // below 0: let it play out
    bool doubled;
  };
  const std::vector<Case> cases = {
      {"watched", DesktopAdsScript::Reward::Earn, -1, true},
      {"closed by hand at 1 s", DesktopAdsScript::Reward::Earn, 1.0f, false},
      {"skipped", DesktopAdsScript::Reward::Skip, -1, false},
      {"failed to show", DesktopAdsScript::Reward::FailShow, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!hud) {
      hud = std::make_unique<GameUI>(world, *screen, ProcessHudServices());
      hud->Bind(session);
    }
    DesktopAdsScript script;
    script.reward = c.reward;
    start(script);
    std::vector<bool> granted;
    int closed = 0;
    hud->AddGotDiag(GotDiagType::MERGE, 8, [&](bool isDouble) { granted.push_back(isDouble); },
                    {Def::BLOCK_TYPE_HORIZONTAL});
    hud->ShowGotDiag([&] { ++closed; });
    run(0.6f);
    ASSERT_TRUE(clickable(kDouble));
    click(kDouble);
    if (c.reward != DesktopAdsScript::Reward::FailShow) EXPECT_EQ(title(), "Rewarded video (stand-in)");
    if (c.closeByHandAt >= 0) {
      run(c.closeByHandAt);
      EXPECT_FALSE(hud->OnKey("Escape")) << "the HUD takes no key under the advert";
      tapOverlay("close");
    }
    run(3.5f);
    EXPECT_EQ(placeholder(), nullptr);
    EXPECT_EQ(granted, std::vector<bool>{c.doubled});
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(session.pauseCnt, 0);
    EXPECT_FALSE(hud->IsBusy());
    hud.reset();  // a fresh HUD and network for the next case
    AdsHelper::destroy();
  }
}

}  // namespace
