#include "game/gallery_replay_screen.h"

#include <gtest/gtest.h>

#include "engine/world.h"
#include "game/game_root.h"
#include "sound/sound_mgr.h"

namespace {

// The replay page's shot flies under the game's physics, lands in the aimed cell, plays
// its chain to the end with the view equal to the model, and the page starts over.
TEST(GalleryReplay, TheShotLandsInItsCellAndTheChainPlaysToItsEnd) {
  eng::World world;
  world.SetScreenSize({540, 960});
  game::RegisterScreens(world);
  world.screens.Load(GalleryReplayScreen::kName);
  world.Frame(0);
  auto* page = dynamic_cast<GalleryReplayScreen*>(world.screens.Current());
  ASSERT_NE(page, nullptr);
  const GalleryReplayScreen::Shot shot = GalleryReplayScreen::LongChain();
  float t = 0;
  while (!page->Replaying() && t < 3) {
    world.Frame(1.0f / 60);
    t += 1.0f / 60;
  }
  ASSERT_TRUE(page->Replaying()) << "the block never landed";
  const XMGet& get = *page->GetWall().LastGet();
  EXPECT_EQ(get.index, shot.index);
  // While the chain plays, the next shot is aimed: its arc is drawn.
  world.Run(0.5f, 1.0f / 60);
  t += 0.5f;
  const eng::LineStrip* arc = page->Root().Find("arc")->As<eng::LineStrip>();
  ASSERT_NE(arc, nullptr);
  EXPECT_FALSE(arc->points.empty()) << "no arc during the replay";
  ASSERT_TRUE(page->Replaying());
  int firstPasses = 0;
  for (const XMMerge& p : get.wallList.at(0).xMMerges) firstPasses += !p.mergeList.empty();
  EXPECT_EQ(firstPasses, 13);
  while (page->Replaying() && t < 30) {
    world.Frame(1.0f / 60);
    t += 1.0f / 60;
  }
  ASSERT_FALSE(page->Replaying()) << "the replay never ended";
  EXPECT_EQ(page->GetWall().LastSyncFixes(), 0);
  world.Run(3, 1.0f / 60);
  EXPECT_NE(world.screens.Current(), page) << "started over";
  world.screens.Clear();
  SoundMgr::destroy();
}

}  // namespace
