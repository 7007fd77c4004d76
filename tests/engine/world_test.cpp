/*
 * Checks how the world ties its parts together: the order of work inside one frame, the way
 * touches pass through the overlay and the current screen to buttons, and the events for size,
 * background and web addresses. The fixture loads a small screen and runs one frame before each of
 * its tests. Tests then queue touches or change state and call Frame, after which the results are
 * read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"

namespace {

// Builds its interface in the constructor, so a second load creates a new button with no listeners
// from the first.
struct Stage : eng::Screen {
  explicit Stage(eng::World& w) : eng::Screen(w) {
    eng::Widget& btn = UI().Root().CreateChild("btn");
    // Centred at (100, 100) with a side of 200 units, the button covers 0 to 200 on both axes.
    btn.Place({0, 0}, {100, 100}, {200, 200});  // bottom-left corner of the screen
    btn.AddButton();
  }
};

struct WorldTest : ::testing::Test {
  eng::World world;
  std::vector<std::string> order;
  void SetUp() override {
    world.screens.Register("Stage", [](eng::World& w) { return std::make_unique<Stage>(w); });
    world.screens.Load("Stage");
    world.Frame(0.01f);
  }
  // Dereferences the current screen unchecked, so it needs a finished load. Call it again after
  // another load instead of keeping the reference.
  eng::Screen& screen() { return *world.screens.Current(); }
};

// Every stage logs its name, and all of them have to be due in the same single frame.
TEST_F(WorldTest, OneFrameRunsInputSchedulerPhysicsUpdatesTweensThenRender) {
  eng::Node& body = screen().Root().CreateChild("body");
  body.collider = eng::BoxCollider{};
  body.AddBody();
  eng::Node& wall = screen().Root().CreateChild("wall");
  // Both boxes sit at the origin and overlap, so the first physics step already reports a contact.
  wall.collider = eng::BoxCollider{};
  auto contact = body.body->OnContact.Subscribe([&](eng::Node&) { order.push_back("physics"); });
  auto touch = world.touch.OnFingerDown.Subscribe([&](eng::Finger&) { order.push_back("touch"); });
  auto update = world.OnUpdate.Subscribe([&](float, float) { order.push_back("update"); });
  // A delay of zero makes it due in the next frame; the tween below has a duration of zero for the
  // same reason.
  world.scheduler.After(0, [&] { order.push_back("scheduler"); });
  world.tweens.Float({}, [] { return 0.0f; }, [](float) {}, 1, 0).OnComplete([&] { order.push_back("tween"); });
  world.renderHook = [&](eng::World&) { order.push_back("render"); };
  world.touch.TouchDown(0, {500, 900});
  world.Frame(0.02f);
  EXPECT_EQ(order, (std::vector<std::string>{"touch", "scheduler", "physics", "update", "tween", "render"}));
}

TEST_F(WorldTest, FingersAskTheCurrentCanvasAndPressItsButtons) {
  eng::Widget& btn = *screen().UI().Root().Find("btn");
  int clicks = 0;
  auto sub = btn.button->OnClick.Subscribe([&] { ++clicks; });
  bool overUi = false;
  // The question is asked inside the event, while the finger is being handled, and the answer is
  // kept for later.
  auto down = world.touch.OnFingerDown.Subscribe([&](eng::Finger& f) { overUi = f.IsOverGui(); });
  world.touch.TouchDown(3, {150, 150});
  world.Frame(0.01f);
  EXPECT_TRUE(overUi);
  // Ten pixels from where it went down but still on the button, which is enough for a click.
  world.touch.TouchUp(3, {160, 150});
  world.Frame(0.01f);
  EXPECT_EQ(clicks, 1);
}

// A cancelled press lets the button go unclicked, and the UI takes the next finger.
TEST_F(WorldTest, ACancelledFingerReleasesTheButtonWithoutAClick) {
  eng::Widget& btn = *screen().UI().Root().Find("btn");
  int clicks = 0;
  auto sub = btn.button->OnClick.Subscribe([&] { ++clicks; });
  world.touch.TouchDown(1, {150, 150});
  world.Frame(0.01f);
  world.touch.CancelAll();
  // The lift arrives after the cancel and must not be taken as the end of the old press.
  world.touch.TouchUp(1, {150, 150});
  world.Frame(0.01f);
  EXPECT_EQ(clicks, 0);
  world.touch.TouchDown(2, {900, 900});  // off the button, lifted over it: no click
  world.Frame(0.01f);
  world.touch.TouchUp(2, {150, 150});
  world.Frame(0.01f);
  EXPECT_EQ(clicks, 0);
  // A plain tap at the end shows that neither earlier finger left the button or the UI stuck.
  world.touch.TouchDown(3, {150, 150});
  world.Frame(0.01f);
  world.touch.TouchUp(3, {150, 150});
  world.Frame(0.01f);
  EXPECT_EQ(clicks, 1);
}

// The overlay sits above every screen: while something on it covers the window, the
// screen below is not pressed and fingers count as over the UI; it outlives screen
// loads and follows the window's size.
TEST_F(WorldTest, TheOverlayCoversEveryScreenAndTakesTouchesFirst) {
  int screenClicks = 0, overlayClicks = 0;
  auto screenSub = screen().UI().Root().Find("btn")->button->OnClick.Subscribe([&] { ++screenClicks; });
  eng::Widget& cover = world.overlay.Root().CreateChild("cover");
  // Stretched over the whole window and given an image, which makes it a target for touches
  // everywhere.
  cover.Stretch();
  cover.AddImage();
  eng::Widget& close = cover.CreateChild("close");
  close.Place({1, 1}, {-100, -100}, {200, 200});  // top right
  auto overlaySub = close.AddButton().OnClick.Subscribe([&] { ++overlayClicks; });
  // Down and up go into separate frames, so the press is handled before the release.
  auto tap = [&](glm::vec2 p) {
    world.touch.TouchDown(7, p);
    world.Frame(0.01f);
    world.touch.TouchUp(7, p);
    world.Frame(0.01f);
  };
  bool overUi = false;
  auto down = world.touch.OnFingerDown.Subscribe([&](eng::Finger& f) { overUi = f.IsOverGui(); });

  tap({150, 150});  // the screen's button, under the cover
  EXPECT_EQ(screenClicks, 0);
  EXPECT_TRUE(overUi);
  const glm::vec2 size = world.ScreenSize();
  tap(size - glm::vec2(100, 100));
  EXPECT_EQ(overlayClicks, 1);

  world.screens.Load("Stage");  // a new screen: the overlay stays on top
  world.Frame(0.01f);
  // The new screen has its own button, so the earlier subscription would not notice a click on it.
  auto again = screen().UI().Root().Find("btn")->button->OnClick.Subscribe([&] { ++screenClicks; });
  tap({150, 150});
  EXPECT_EQ(screenClicks, 0);

  world.SetScreenSize({720, 1280});
  EXPECT_EQ(world.overlay.ScreenSize(), glm::vec2(720, 1280));
  // At 720 pixels a unit is 2/3 of a pixel, so the close button reaches about 133 pixels in from
  // the top right corner, from x 587 and y 1147. The point lies inside.
  tap({620, 1180});
  EXPECT_EQ(overlayClicks, 2);

  cover.SetActive(false);  // nothing on the overlay: the screen takes the touch
  // The lower left button has shrunk to about 133 pixels as well, so the earlier point (150, 150)
  // would now miss it.
  tap({50, 50});
  EXPECT_EQ(screenClicks, 1);
}

TEST_F(WorldTest, ScreenSizeChangesAreRaisedOnlyForANewNonZeroSize) {
  std::vector<glm::vec2> sizes;
  auto sub = world.OnScreenSizeChanged.Subscribe([&](glm::vec2 s) { sizes.push_back(s); });
  // Setting the size that is already in force must not raise the event, and neither must the
  // repeat two lines on.
  const glm::vec2 start = world.ScreenSize();
  world.SetScreenSize(start);
  world.SetScreenSize({720, 1280});
  world.SetScreenSize({720, 1280});
  world.SetScreenSize({0, 1280});  // a minimised window
  world.SetScreenSize({720, 0});
  EXPECT_EQ(sizes, std::vector<glm::vec2>{glm::vec2(720, 1280)});
  EXPECT_EQ(world.ScreenSize(), glm::vec2(720, 1280));
  EXPECT_EQ(screen().UI().ScreenSize(), glm::vec2(720, 1280));
}

TEST_F(WorldTest, BackgroundAndWebAddressesReachTheirListeners) {
  int saves = 0;
  auto sub = world.OnBackground.Subscribe([&] { ++saves; });
  world.EnterBackground();
  EXPECT_EQ(saves, 1);

  auto opener = std::make_unique<eng::RecordingUrlOpener>();
  // Ownership moves to the world below; this pointer stays valid because the null opener does not
  // replace the one it refers to.
  eng::RecordingUrlOpener* urls = opener.get();
  world.SetUrlOpener(std::move(opener));
  world.SetUrlOpener(nullptr);  // ignored: there is always an opener
  EXPECT_TRUE(world.OpenURL("https://example.org/privacy"));
  EXPECT_EQ(urls->opened, std::vector<std::string>{"https://example.org/privacy"});
  EXPECT_EQ(&world.Urls(), urls);
}

// An opener that cannot hand the address over is reported as a failure.
TEST(WorldUrls, AFailedOpenIsReportedAsSuch) {
  struct Refusing final : eng::UrlOpener {
    bool Open(const std::string&) override { return false; }
  };
  eng::World world;
  world.SetUrlOpener(std::make_unique<Refusing>());
  // The opener's answer is passed through to the caller of OpenURL.
  EXPECT_FALSE(world.OpenURL("https://example.org"));
}

TEST_F(WorldTest, TrailsSampleTheNodeAndFadeOnRealTime) {
  eng::Node& coin = screen().Root().CreateChild("coin");
  eng::Trail trail;
  trail.time = 0.1f;
  // The node gets its own copy of the trail, so later reads and changes go through `coin.As`.
  coin.drawable = trail;
  world.clock.SetTimeScale(0);
  for (int i = 0; i < 5; ++i) {
    coin.localPosition.x += 1;
    world.Frame(0.03f);
  }
  const auto& points = coin.As<eng::Trail>()->points;
  // After five frames the points are 0.12, 0.09, 0.06, 0.03 and 0 s old, so only the first exceeds
  // 0.1 s. The clock is stopped, so this ageing uses real time.
  ASSERT_EQ(points.size(), 4u) << "points older than 0.1 s are gone";
  EXPECT_FLOAT_EQ(points.back().position.x, 5);
  // With no lifetime even the point sampled in the same frame is dropped.
  coin.As<eng::Trail>()->time = 0;
  world.Frame(0.01f);
  EXPECT_TRUE(coin.As<eng::Trail>()->points.empty());
}

}  // namespace
