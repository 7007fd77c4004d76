#include "hud_fixture.h"
#include "save/save_status.h"

namespace {

class SaveNoticeTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    SaveStatus::Reset();
    notice = hud->Root().Find("save_notice");
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(notice->Find("text"), nullptr);
  }
  void TearDown() override {
    SaveStatus::Reset();
    HudTest::TearDown();
  }
  std::string text() const { return notice->Find("text")->label->text; }
  eng::Rect box(const char* path) { return screen->UI().ScreenRect(*find(path)); }

  eng::Widget* notice = nullptr;
};

// The player is told while progress cannot be saved, and the notice goes once a save
// lands again; it never takes a touch from the wall under it. It sits right under the top
// bar and the area the wall is laid out in starts below it, so it covers neither the red
// line nor anything drawn over the wall (the lesson's text).
TEST_F(SaveNoticeTest, ShowsUnderTheTopBarWhileSavingFailsAndGoesWhenASaveLands) {
  EXPECT_FALSE(notice->raycastTarget);
  enter();
  const eng::Rect free = hud->PlayArea();
  EXPECT_FALSE(notice->ActiveInHierarchy());
  EXPECT_FLOAT_EQ(free.max.y, box("GameUI/top").min.y);

  DataMgr::Inst().AddCoin(1, true);
  fs::remove(DataMgr::pdFile());
  fs::create_directories(DataMgr::pdFile() / "in_the_way");  // the next save cannot replace it
  DataMgr::Inst().AddCoin(1, true);
  run(0.1f);
  ASSERT_TRUE(notice->ActiveInHierarchy());
  EXPECT_EQ(text(), "Progress cannot be saved right now");
  EXPECT_GE(notice->Find("text")->label->fontSize, 44);
  const eng::Rect strip = box("GameUI/save_notice");
  EXPECT_FLOAT_EQ(strip.max.y, box("GameUI/top").min.y);
  EXPECT_FLOAT_EQ(hud->PlayArea().max.y, strip.min.y);
  EXPECT_FLOAT_EQ(hud->PlayArea().min.y, free.min.y);

  fs::remove_all(DataMgr::pdFile());
  DataMgr::Inst().AddCoin(1, true);
  run(0.1f);
  EXPECT_FALSE(notice->ActiveInHierarchy());
  EXPECT_FLOAT_EQ(hud->PlayArea().max.y, free.max.y);
}

// A stored game that could not be opened (a record that is there but unreadable, or a
// browser storage that could not be read) is kept, and the player hears that it is.
TEST_F(SaveNoticeTest, AStoredGameThatCouldNotBeOpenedIsSaidToBeKept) {
  struct Case {
    const char* what;
    void (*cause)();
  };
  const Case cases[] = {
      {"the record cannot be read", [] {
         DataMgr::destroy();
         fs::create_directories(DataMgr::pdFile() / "a folder where the record was");
         DataMgr::Inst();
       }},
      {"the browser's storage cannot be read", [] { SaveStatus::BlockWrites("browser storage could not be read", true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveStatus::Reset();
    c.cause();
    run(0.1f);
    ASSERT_TRUE(notice->ActiveInHierarchy());
    EXPECT_EQ(SaveStatus::CurrentNotice(), SaveStatus::Notice::StoredGameUnread);
    EXPECT_EQ(text(), "Your saved game could not be opened; it is kept. Playing without saving.");
    EXPECT_FLOAT_EQ(hud->PlayArea().max.y, box("GameUI/save_notice").min.y);
    fs::remove_all(DataMgr::pdFile());
  }
}

}  // namespace
