#include "hud_fixture.h"
#include "save/save_status.h"

namespace {

// The player is told while progress cannot be saved, and the notice goes once a save
// lands again; it never takes a touch from the wall under it.
TEST_F(HudTest, TheSaveNoticeShowsWhileSavingFailsAndGoesWhenASaveLands) {
  SaveStatus::Reset();
  eng::Widget* notice = hud->Root().Find("save_notice");
  ASSERT_NE(notice, nullptr);
  ASSERT_NE(notice->Find("text"), nullptr);
  EXPECT_EQ(notice->Find("text")->label->text, "Progress cannot be saved right now");
  EXPECT_FALSE(notice->raycastTarget);
  run(0.1f);
  EXPECT_FALSE(notice->ActiveInHierarchy());

  DataMgr::Inst().AddCoin(1, true);
  fs::remove(DataMgr::pdFile());
  fs::create_directories(DataMgr::pdFile() / "in_the_way");  // the next save cannot replace it
  DataMgr::Inst().AddCoin(1, true);
  run(0.1f);
  EXPECT_TRUE(notice->ActiveInHierarchy());

  fs::remove_all(DataMgr::pdFile());
  DataMgr::Inst().AddCoin(1, true);
  run(0.1f);
  EXPECT_FALSE(notice->ActiveInHierarchy());
  SaveStatus::Reset();
}

}  // namespace
