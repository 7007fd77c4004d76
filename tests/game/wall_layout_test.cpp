// The wall on the real game screen at every aspect a phone or tablet has (9:21 to 3:4),
// with and without a notch: its picture (the pane, the red line, the top row and the
// queued blocks) lies between the HUD's top bar and its prop bar, clear of both and of the
// screen's sides, and below the save notice while that shows.
#include "game_fixture.h"
#include "platform/platform_desktop.h"
#include "platform/platform_helper.h"
#include "play/game_layout.h"
#include "save/save_status.h"
#include "scene/camera_fit.h"

namespace {

class WallLayoutTest : public GameTest {
 protected:
  void TearDown() override {
    SaveStatus::Reset();
    GameTest::TearDown();
    external::PlatformHelper::destroy();
  }
  // The screen as the window reports it, before the game screen is made.
  void display(int width, int height, external::Rect safe) {
    auto& platform = external::PlatformHelper::instance();
    platform.UsePlatform(std::make_unique<external::PlatformDesktop>(platform.display(), external::HostBuild{}));
    platform.display().Set(width, height, safe);
    world->SetScreenSize({float(width), float(height)});
  }
  eng::Rect box(const std::string& path) {
    eng::Widget* w = screen->UI().Root().Find(path);
    EXPECT_NE(w, nullptr) << path;
    return w ? screen->UI().ScreenRect(*w) : eng::Rect{};
  }
};

TEST_F(WallLayoutTest, TheWallLiesBetweenTheBarsAtEveryAspect) {
  struct Case {
    const char* what;
    int w, h;
    external::Rect safe;
    bool notice;
  };
  const Case cases[] = {
      {"9:16", 1080, 1920, {0, 0, 1080, 1920}, false},
      {"9:16 small", 360, 640, {0, 0, 360, 640}, false},
      {"9:19.5 with a notch and a home indicator", 1170, 2532, {0, 102, 1170, 2289}, false},
      {"9:19.5 with the save notice", 1170, 2532, {0, 102, 1170, 2289}, true},
      {"9:19.5", 1290, 2796, {0, 0, 1290, 2796}, false},
      {"9:21", 1080, 2520, {0, 0, 1080, 2520}, false},
      {"9:21 with a notch", 1080, 2520, {0, 90, 1080, 2340}, true},
      {"3:4 tablet", 1536, 2048, {0, 0, 1536, 2048}, false},
      {"3:4 tablet with the save notice", 1536, 2048, {0, 0, 1536, 2048}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveStatus::Reset();
    if (c.notice) SaveStatus::BlockWrites("browser storage could not be read", true);
    display(c.w, c.h, c.safe);
    Load();
    const eng::Rect wall = CoveredRect(screen->camera, game_layout::FramePoints(), {float(c.w), float(c.h)});
    float below = c.notice ? box("GameUI/save_notice").min.y : box("GameUI/top").min.y;
    for (const char* top : {"GameUI/top/setting", "GameUI/top/coin", "GameUI/top/score", "GameUI/top/score_best"})
      below = std::min(below, box(top).min.y);
    float above = box("GameUI/bottom").max.y;
    for (const char* bottom : {"GameUI/bottom/bomb", "GameUI/bottom/horizontal", "GameUI/bottom/vertical"})
      above = std::max(above, box(bottom).max.y);
    EXPECT_LE(wall.max.y, below);
    EXPECT_GE(wall.min.y, above);
    EXPECT_GE(wall.min.x, 0);
    EXPECT_LE(wall.max.x, float(c.w));
    // Not lost in the room either: the picture fills the area one way or the other.
    const eng::Rect area = screen->Hud().PlayArea();
    EXPECT_TRUE(wall.Size().y > 0.9f * area.Size().y || wall.Size().x > 0.85f * area.Size().x)
        << wall.Size().x << "x" << wall.Size().y << " in " << area.Size().x << "x" << area.Size().y;
  }
}

// The camera keeps its place: only the lens zooms and shifts, so the perspective (and the
// aim, which follows the finger in the HUD's units) is the same on every screen.
TEST_F(WallLayoutTest, OnlyTheLensChangesWithTheScreen) {
  display(1080, 1920, {0, 0, 1080, 1920});
  Load();
  const glm::vec3 place = screen->CameraNode().WorldPosition();
  const float fov = screen->camera.fovY;
  display(1080, 2520, {0, 90, 1080, 2340});
  Run(0.1f);
  EXPECT_EQ(screen->CameraNode().WorldPosition(), place);
  EXPECT_NE(screen->camera.fovY, fov);
  EXPECT_NE(screen->camera.lensShiftY, 0);
}

}  // namespace
