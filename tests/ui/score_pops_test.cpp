// The merge pop-ups and the chain counter over the wall.
#include <string>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "ui/hud_fixture.h"
#include "ui/score_pops.h"

namespace {

class ScorePopsTest : public HudTest {
 protected:
  const ScorePops& pops() { return hud->scorePops(); }
  glm::vec2 onScreen(glm::vec3 at) { return glm::vec2(screen->camera.WorldToScreen(at, screen->UI().ScreenSize())); }
  const glm::vec3 kAt{0.3f, 1.2f, 0};
};

TEST_F(ScorePopsTest, AMergesScoreRisesFromItsBlockFadesAndGoesWithoutCatchingATouch) {
  hud->ShowMergeScore(256, kAt);
  ASSERT_EQ(pops().Shown().size(), 1u);
  const eng::Widget& pop = *pops().Shown().front();
  EXPECT_EQ(pop.label->text, "+256");
  const eng::Rect start = screen->UI().ScreenRect(pop);
  EXPECT_NEAR(start.Center().x, onScreen(kAt).x, 1);
  EXPECT_NEAR(start.Center().y, onScreen(kAt).y, 0.1f * start.Size().y + 20) << "at the block";
  EXPECT_NE(screen->UI().HitTest(start.Center()), &pop);

  run(ScorePops::kPopTime * 0.8f);
  const eng::Rect later = screen->UI().ScreenRect(pop);
  EXPECT_GT(later.Center().y, start.Center().y + 10) << "it rises";
  EXPECT_LT(pop.alpha, 1.0f) << "and fades";
  run(ScorePops::kPopTime * 0.3f);
  EXPECT_TRUE(pops().Shown().empty());
}

TEST_F(ScorePopsTest, PopUpsWaitWithAPausedGameAndTheOldestMakesWayWhenAllAreInFlight) {
  for (int i = 1; i <= 20; ++i) hud->ShowMergeScore(i, kAt);
  EXPECT_EQ(pops().Shown().size(), 12u);
  world.clock.SetTimeScale(0);
  run(2);
  EXPECT_EQ(pops().Shown().size(), 12u) << "game time stood still";
  world.clock.SetTimeScale(1);
  run(ScorePops::kPopTime + 0.1f);
  EXPECT_TRUE(pops().Shown().empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(ScorePopsTest, TheChainCounterShowsFromTheThirdPassOnInTheDeviceLanguage) {
  const eng::Widget& chain = pops().Chain();
  hud->ShowChain(1, kAt);
  hud->ShowChain(2, kAt);
  EXPECT_FALSE(chain.ActiveSelf());
  hud->ShowChain(3, kAt);
  ASSERT_TRUE(chain.ActiveSelf());
  EXPECT_EQ(chain.label->text, "Chain ×3");
  EXPECT_NEAR(screen->UI().ScreenRect(chain).Center().x, onScreen(kAt).x, 1);
  run(0.5f);
  hud->ShowChain(3, kAt);  // a second merge of the same pass
  EXPECT_EQ(chain.label->text, "Chain ×3");
  hud->ShowChain(4, kAt);
  EXPECT_EQ(chain.label->text, "Chain ×4");
  run(ScorePops::kChainTime + 0.1f);
  EXPECT_FALSE(chain.ActiveSelf()) << "gone after the last pass";
  // The next shot counts from its own start.
  hud->ShowChain(1, kAt);
  hud->ShowChain(3, kAt);
  EXPECT_EQ(chain.label->text, "Chain ×3");

  LangUtils::destroy();
  LangUtils::SetLanguageSource([] { return SystemLanguage::ChineseSimplified; });
  hud->ShowChain(4, kAt);
  EXPECT_EQ(chain.label->text, "连锁 ×4");
}

}  // namespace
