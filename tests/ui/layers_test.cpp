#include <cmath>
#include <string>
#include <vector>

#include "engine/url_opener.h"
#include "save/ads_data_mgr.h"
#include "platform/channel.h"
#include "platform/platform_desktop.h"
#include "ui/hud_fixture.h"
#include "ui/prepare_layer.h"
#include "ui/root_safe_area.h"
#include "ui/setting_layer.h"
#include "engine/null_audio.h"
#include "sound/sound_mgr.h"

namespace {

constexpr const char* kRestart = "GameUI/SettingLayer/restart";
constexpr const char* kPrivacy = "GameUI/SettingLayer/privacy";
constexpr const char* kResume = "GameUI/SettingLayer/resume";

class LayersTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    auto owned = std::make_unique<eng::RecordingUrlOpener>();
    // The world takes ownership below; this pointer only looks at the recorded URLs.
    urls = owned.get();
    world.SetUrlOpener(std::move(owned));
    enter();
  }
  // The screen as the window reports it; the layers refit on the size event.
  void display(int width, int height, external::Rect safe) {
    auto& platform = external::PlatformHelper::instance();
    platform.UsePlatform(std::make_unique<external::PlatformDesktop>(platform.display(), external::HostBuild{}));
    // The display is set before the world's size, because the size event makes the layers read the
    // safe area at once.
    platform.display().Set(width, height, safe);
    world.SetScreenSize({float(width), float(height)});
  }
  void openSettings() {
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(click("GameUI/top/setting"));
    run(0.4f);
    ASSERT_TRUE(hud->settingLayer().IsOpen());
  }
  // Nothing is left over from a dialog: no pause held, the clock at normal speed and the HUD free.
  bool quiet() { return session.pauseCnt == 0 && world.clock.TimeScale() == 1 && !hud->IsBusy(); }
  eng::RecordingUrlOpener* urls = nullptr;
};

TEST_F(LayersTest, ANotchedScreenInsetsTheRootAndStretchesEveryBackdropBackOut) {
  display(1080, 2340, {0, 102, 1080, 2106});
  eng::Widget& root = *find("GameUI");
  // The safe area starts at 102 and is 2106 high, so it ends at 2208. Of 2340 pixels that leaves
  // 102 below and 132 above, giving anchors of about 0.0436 and 0.9436.
  EXPECT_NEAR(root.anchorMin.y, 102.0 / 2340, 1e-4);
  EXPECT_NEAR(root.anchorMax.y, 2208.0 / 2340, 1e-4);
  EXPECT_NEAR(root.anchorMin.y, 0.0436, 1e-4);
  EXPECT_NEAR(root.anchorMax.y, 0.9436, 1e-4);
  EXPECT_EQ(root.anchorMin.x, 0);
  EXPECT_EQ(root.anchorMax.x, 1);
  EXPECT_FLOAT_EQ(hud->settingLayer().bottomY(), 102);
  EXPECT_FLOAT_EQ(hud->settingLayer().topY(), 132);
  for (const char* layer : {"GotDiag", "GameEnd", "PropDiag", "CoinDiag", "SettingLayer", "PrepareLayer"}) {
    eng::Widget* bg = find(std::string("GameUI/") + layer + "/bg");
    ASSERT_NE(bg, nullptr) << layer;
    // The backdrop is a descendant of the inset root, so a negative lower offset and a positive
    // upper one push it back out to the screen's edges.
    EXPECT_FLOAT_EQ(bg->offsetMin.y, -102) << layer;
    EXPECT_FLOAT_EQ(bg->offsetMax.y, 132) << layer;
  }
  // Another size refits from the backdrop's own offsets, not from the last fit.
  display(1080, 1920, {0, 0, 1080, 1920});
  EXPECT_FLOAT_EQ(find("GameUI/SettingLayer/bg")->offsetMin.y, 0);
  EXPECT_FLOAT_EQ(find("GameUI/SettingLayer/bg")->offsetMax.y, 0);
  EXPECT_NEAR(root.anchorMin.y, 0, 1e-6);
}

TEST_F(LayersTest, AZeroSizedScreenLeavesTheLastFit) {
  display(1080, 2340, {0, 102, 1080, 2106});
  // Only the display changes here, with no size event, so Inset() is called by hand.
  external::PlatformHelper::instance().display().Set(0, 0, {});
  hud->settingLayer().Inset();
  eng::Widget& probe = find("GameUI")->CreateChild("probe");
  RootSafeArea(world, probe).SetSafeArea();  // no size: the whole parent
  EXPECT_FLOAT_EQ(find("GameUI/SettingLayer/bg")->offsetMin.y, -102);
  EXPECT_FLOAT_EQ(hud->settingLayer().topY(), 132);
  // Dividing a zero margin by a zero height would give NaN, which would spoil the layout.
  EXPECT_FALSE(std::isnan(probe.anchorMin.y));
  EXPECT_EQ(probe.anchorMin, glm::vec2(0, 0));
  EXPECT_EQ(probe.anchorMax, glm::vec2(1, 1));
}

TEST_F(LayersTest, ALayerWithoutABackdropChangesNothingAndLogsNothing) {
  display(1080, 2340, {0, 102, 1080, 2106});
  std::vector<std::string> lines;
  // Replaces the fixture's sink to catch lines of every level, not just errors.
  Logger::SetSink([&](Logger::Level, std::string_view text) { lines.emplace_back(text); });
  eng::Widget& plain = find("GameUI")->CreateChild("plain");
  const glm::vec2 before = plain.offsetMin;
  {
    Layer layer(world, plain, GameUI::DesignSize.x);
    EXPECT_EQ(layer.bottomY(), 0);
    EXPECT_EQ(layer.topY(), 0);
    EXPECT_EQ(plain.offsetMin, before);
  }
  // The message is built only when the expectation fails, so front() is not reached on an empty
  // list.
  EXPECT_TRUE(lines.empty()) << lines.front();
  // Looked up by path, because the reference to the widget dangles once the layer has gone.
  EXPECT_EQ(find("GameUI/plain"), nullptr) << "the layer owned its widget";
}

TEST_F(LayersTest, EachSettingsChoiceClosesOnceAndPrivacyLeavesTheLayerOpen) {
  openSettings();
  EXPECT_EQ(session.pauseCnt, 1);
  EXPECT_FALSE(find("GameUI/SettingLayer/home")->ActiveSelf()) << "no home to go to";
  // Privacy is not a closing choice: it may be pressed repeatedly, and each press opens the page
  // again.
  click(kPrivacy);
  click(kPrivacy);
  EXPECT_EQ(urls->opened, (std::vector<std::string>{Channel::privacyUrl(), Channel::privacyUrl()}));
  EXPECT_TRUE(hud->settingLayer().IsOpen());
  EXPECT_EQ(session.pauseCnt, 1) << "the game stays paused behind the layer";
  for (const char* b : {kRestart, kPrivacy, kResume}) EXPECT_TRUE(clickable(b)) << b;

  click(kResume);
  for (const char* b : {kRestart, kPrivacy, kResume}) EXPECT_FALSE(clickable(b)) << b << " after the choice";
  // The buttons are already off, so the handlers are called directly to show that the layer itself
  // ignores a late choice. The tag stays at resume and no third URL is opened.
  hud->settingLayer().OnClickRestart();  // a second press during the fade-out
  hud->settingLayer().OnClickPrivacy();
  run(0.4f);
  EXPECT_EQ(hud->settingLayer().btnTag(), SettingLayer::Tag_Resume);
  EXPECT_EQ(urls->opened.size(), 2u);
  EXPECT_EQ(reloads, 0);
  EXPECT_TRUE(quiet());
}

// The sound button turns every sound off and on again, says which, keeps the layer
// open and the game paused, and is heard each time (its click before the sound goes and
// after it comes back).
TEST_F(LayersTest, TheSoundButtonTurnsTheSoundOffAndOnAndTheLayerStaysOpen) {
  constexpr const char* kSound = "GameUI/SettingLayer/sound";
  constexpr const char* kCaption = "GameUI/SettingLayer/sound/text";
  eng::NullAudioDevice device;
  struct Gone {
    ~Gone() { SoundMgr::destroy(); }
  } gone;
  SoundMgr& sound = SoundMgr::Create(device);
  sound.load({});
  device.Update();
  openSettings();
  EXPECT_EQ(text(kCaption), "Sound: On");
  ASSERT_TRUE(clickable(kSound));
  click(kSound);
  EXPECT_TRUE(sound.isMuteOn());
  EXPECT_EQ(text(kCaption), "Sound: Off");
  ASSERT_FALSE(device.plays.empty());
  EXPECT_EQ(device.plays.back().clip, "click_btn");
  EXPECT_FALSE(device.plays.back().muted) << "the click is heard before the sound goes";
  EXPECT_TRUE(hud->settingLayer().IsOpen());
  EXPECT_EQ(session.pauseCnt, 1);
  click(kSound);
  EXPECT_FALSE(sound.isMuteOn());
  EXPECT_EQ(text(kCaption), "Sound: On");
  EXPECT_FALSE(device.plays.back().muted) << "and after it comes back";
  click(kResume);
  run(0.4f);
  EXPECT_TRUE(quiet());

  // Muted elsewhere (the M key, the developer switch): the layer opens saying so.
  sound.muteOn(true);
  openSettings();
  EXPECT_EQ(text(kCaption), "Sound: Off");
  click(kResume);
  run(0.4f);
}

TEST_F(LayersTest, ResumeAfterHomeReportsResume) {
  std::vector<std::string> tags;
  ASSERT_TRUE(hud->settingLayer().Show([&](const std::string& tag) { tags.push_back(tag); }));
  run(0.4f);
  // The home button is hidden, so its handler is called directly. It records its tag but neither
  // closes the layer nor reports, which leaves resume free to overwrite the tag.
  hud->settingLayer().OnClickHome();
  EXPECT_EQ(hud->settingLayer().btnTag(), SettingLayer::Tag_Home);
  EXPECT_TRUE(tags.empty()) << "home does nothing on the game screen";
  hud->settingLayer().OnClickResume();
  run(0.4f);
  EXPECT_EQ(tags, std::vector<std::string>{SettingLayer::Tag_Resume});
}

TEST_F(LayersTest, SettingsRestartWaitsForADueInterstitialThenReloads) {
  struct Case {
    int count;  // the restart counter before
    int shows;
  };
  for (const Case c : {Case{0, 0}, Case{5, 1}}) {
    SCOPED_TRACE(c.count);
    AdsDataMgr& pacing = AdsDataMgr::Inst();
    pacing.ResetIntersTimes(IntersAdsType::RESTART, false);
    for (int i = 0; i < c.count; ++i) pacing.AddIntersTimes(IntersAdsType::RESTART, false);
    ads->interstitialShows = 0;
    reloads = 0;
    openSettings();
    click(kRestart);
    run(0.4f);
    EXPECT_EQ(ads->interstitialShows, c.shows);
    if (c.shows) {
      EXPECT_EQ(reloads, 0) << "no restart while the advert shows";
      ads->CloseInterstitial();
      EXPECT_EQ(pacing.GetIntersTimes(IntersAdsType::RESTART), 0);
    }
    run(0.1f);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(session.pauseCnt, 0);
    // A new HUD for the new screen.
    hud.reset();
    hud = std::make_unique<GameUI>(world, *screen, ProcessHudServices());
    hud->Bind(session);
    enter();
  }
}

TEST_F(LayersTest, TheGoalLayerAnswersTheFirstTapOnlyAndNoFlowOpensIt) {
  EXPECT_FALSE(hud->prepareLayer().IsOpen());
  int taps = 0;
  ASSERT_TRUE(hud->prepareLayer().Show([&] { ++taps; }));
  // The refused Show must also drop its callback; had it been kept, the tap would add 10 and the
  // count would not be 1.
  EXPECT_FALSE(hud->prepareLayer().Show([&] { taps += 10; })) << "already up";
  run(0.4f);
  click("GameUI/PrepareLayer/panel");  // anywhere on the layer
  // The callback runs at the tap itself, before the fade-out, so the later taps fall on a layer
  // that has already answered.
  EXPECT_EQ(taps, 1);
  click("GameUI/PrepareLayer/bg");  // during the fade-out
  hud->prepareLayer().OnTapUp();
  run(0.4f);
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(hud->prepareLayer().IsOpen());
  EXPECT_FALSE(find("GameUI/PrepareLayer")->ActiveSelf());
}

TEST_F(LayersTest, AfterAResizeAnOpenLayerStillCoversTheWholeScreen) {
  openSettings();
  for (const glm::ivec2 size : {glm::ivec2{1080, 2340}, glm::ivec2{1080, 1920}, glm::ivec2{1440, 3200}}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    // A twentieth of the height at each end: for 2340 that is 117, leaving a safe height of 2106.
    const float notch = float(size.y) / 20;
    display(size.x, size.y, {0, notch, float(size.x), float(size.y) - 2 * notch});
    // The canvas keeps its own size, which must match the new screen before points are hit-tested.
    screen->UI().SetScreenSize(glm::vec2(size));
    // The margins outside the safe area: a finger there must land on the layer's
    // backdrop, not slip past the dialog to the game.
    for (const float y : {2.0f, notch / 2, float(size.y) - notch / 2, float(size.y) - 2.0f}) {
      // For a height of 2340 the probes are at 2, 58.5, 2281.5 and 2338, all outside the safe
      // area, where only a stretched backdrop can catch them.
      eng::Widget* hit = screen->UI().HitTest({float(size.x) / 2, y});
      ASSERT_NE(hit, nullptr) << "y " << y;
      EXPECT_EQ(hit, find("GameUI/SettingLayer/bg")) << "y " << y << ": " << hit->name;
    }
  }
}

}  // namespace
