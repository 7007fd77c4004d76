// The start-up screen on a headless world: the services in their order, and the game
// screen held back until the fade-in, the minimum time, the sounds and the load are done.
#include "game/menu.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "debug/test.h"
#include "platform/build_config.h"
#include "engine/animator.h"
#include "engine/null_audio.h"
#include "engine/widget.h"
#include "engine/world.h"
#include "game/game_screen.h"
#include "game/game_root.h"
#include "ground/logger.h"
#include "save/ads_data_mgr.h"
#include "save/data_mgr.h"
#include "save/private_data_dir.h"
#include "ads/ads_helper.h"
#include "analytics/analysis_helper.h"
#include "platform/fake_platform.h"
#include "platform/platform_helper.h"
#include "sound/sound_mgr.h"
#include "engine/waiting_for.h"

namespace fs = std::filesystem;

namespace {

using Journal = std::vector<std::string>;

// Sound loads wait until the test lets them through.
struct HeldAudio final : eng::AudioDevice {
  explicit HeldAudio(Journal& j) : journal(j) {}
  Journal& journal;
  eng::NullAudioDevice inner;
  bool held = true;
  std::vector<std::pair<std::string, std::function<void(eng::ClipPtr)>>> waiting;

  void LoadAsync(const std::string& path, std::function<void(eng::ClipPtr)> done) override {
    if (waiting.empty()) journal.push_back("sounds load");
    waiting.emplace_back(path, std::move(done));
  }
  void Update() override {
    if (!held)
      for (auto& [path, done] : std::exchange(waiting, {})) inner.LoadAsync(path, std::move(done));
    inner.Update();
  }
  int ChannelCount() const override { return inner.ChannelCount(); }
  void Play(int channel, const eng::ClipPtr& clip, bool loop) override { inner.Play(channel, clip, loop); }
  void Stop(int channel) override { inner.Stop(channel); }
  void SetMute(int channel, bool mute) override { inner.SetMute(channel, mute); }
  bool IsPlaying(int channel) const override { return inner.IsPlaying(channel); }
};

struct RecordingAds final : IAds {
  explicit RecordingAds(Journal& j) : journal(j) {}
  Journal& journal;
  void config() override { journal.push_back("ads config"); }
  void initBanner() override { journal.push_back("ads initBanner"); }
  void showBanner() override {}
  void hideBanner() override {}
  void initInterstitial() override { journal.push_back("ads initInterstitial"); }
  bool isInterstitialReady() override { return false; }
  void requestInterstitial() override {}
  void showInterstitial(InterstitialAdsCallback) override {}
  void initReward() override { journal.push_back("ads initReward"); }
  bool isRewardReady() override { return false; }
  void requestRewardBasedVideo() override {}
  void showReward(AdsRewardCallback, AdsCloseCallback) override {}
  void addRewardAdsListner(const void*, RewardAdsReadyCallback) override {}
  void removeRewardAdsListner(const void*) override {}
};

struct RecordingAnalytics final : IAnalyticsService {
  explicit RecordingAnalytics(Journal& j) : journal(j) {}
  Journal& journal;
  void Start(const std::string&, const std::string&) override { journal.push_back("analytics start"); }
  void SetLogEnabled(bool) override {}
  void LogEvent(const std::string&) override {}
  void LogEvent(const std::string&, const std::string&) override {}
  void LogEvent(const std::string&, const Attributes&) override {}
};

struct FakeGame final : eng::Screen {
  FakeGame(eng::World& w, Journal& journal) : eng::Screen(w) { journal.push_back("Game built"); }
};

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrivateDataDir("mergewall-menu");
    fresh();
    journal.clear();
    errors.clear();
    now = 0;
    auto audio = std::make_unique<HeldAudio>(journal);
    sounds = audio.get();
    world = std::make_unique<eng::World>(std::move(audio));
    Utils::UseScheduler(&world->scheduler);
    auto plat = std::make_unique<FakePlatform>();
    platform = plat.get();
    external::PlatformHelper::instance().UsePlatform(std::move(plat));
    AdsHelper::instance().UseAds(std::make_unique<RecordingAds>(journal));
    AnalysisHelper::instance().UseService(std::make_unique<RecordingAnalytics>(journal));
    Logger::SetSink([this](Logger::Level level, std::string_view text) {
      journal.emplace_back(text);
      if (level == Logger::Level::Error) errors.emplace_back(text);
    });
    Logger::isOn(true);
  }
  void TearDown() override {
    world->screens.Clear();
    SoundMgr::destroy();
    Utils::UseScheduler(nullptr);
    world.reset();
    Logger::isOn(false);
    Logger::SetSink({});
    fresh();
  }
  static void fresh() {
    AdsHelper::destroy();
    AnalysisHelper::destroy();
    DataMgr::destroy();
    AdsDataMgr::destroy();
    SoundMgr::destroy();
    external::PlatformHelper::destroy();
    ::Test::destroy();
    ::Test::UseDebugFlag({});
  }

  void registerGame() {
    world->screens.Register(Menu::kGameScene, [this](eng::World& w) { return std::make_unique<FakeGame>(w, journal); });
  }
  // Loads the start-up screen with these options and runs its first frame.
  void start(Menu::Options options = {}) {
    if (!world->screens.Has(Menu::kGameScene)) registerGame();
    world->screens.Register(Menu::kName, [options](eng::World& w) { return std::make_unique<Menu>(w, options); });
    world->screens.Load(Menu::kName);
    frame();
  }
  void frame() {
    world->Frame(kStep);
    now += kStep;
  }
  void runUntil(float t) {
    while (now < t) frame();
  }
  Menu* menu() { return dynamic_cast<Menu*>(world->screens.Current()); }
  bool has(const std::string& line) const { return std::find(journal.begin(), journal.end(), line) != journal.end(); }
  // Where each line first appears in the journal; a missing one fails the test.
  std::vector<size_t> positions(const std::vector<std::string>& lines) const {
    std::vector<size_t> at;
    for (const auto& l : lines) {
      const auto it = std::find(journal.begin(), journal.end(), l);
      EXPECT_NE(it, journal.end()) << l;
      at.push_back(size_t(it - journal.begin()));
    }
    return at;
  }

  static constexpr float kStep = 1.0f / 60;
  Journal journal;
  std::vector<std::string> errors;
  std::unique_ptr<eng::World> world;
  HeldAudio* sounds = nullptr;
  FakePlatform* platform = nullptr;
  float now = 0;
};

TEST_F(MenuTest, StartsTheServicesInOrderAfterATenthOfASecond) {
  start();
  runUntil(0.08f);
  EXPECT_FALSE(has("Menu StartLoad"));
  runUntil(0.12f);
  const std::vector<size_t> at = positions({"Menu StartLoad", "DataMgr constructor", "AdsDataMgr constructor",
                                            "Menu ads off false", "ads config", "ads initInterstitial",
                                            "ads initReward", "analytics start", "sounds load", "Game built"});
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << ::testing::PrintToString(journal);
  EXPECT_FALSE(has("ads initBanner"));
  ASSERT_NE(menu(), nullptr);
  EXPECT_EQ(menu()->animCnt(), 4);
  EXPECT_NE(SoundMgr::instance(), nullptr);
  ASSERT_NE(menu()->oper(), nullptr);
  EXPECT_EQ(menu()->oper()->name, Menu::kGameScene);
  EXPECT_FALSE(menu()->oper()->allowActivation);
}

// Logging follows the platform's debug flag unless the host keeps it on.
TEST_F(MenuTest, LoggingFollowsTheDebugFlagUnlessKeptOn) {
  struct Case {
    bool debug, keepLog, on;
  };
  for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
    TearDown();
    SetUp();
    platform->debug = c.debug;
    Menu::Options options;
    options.keepLog = c.keepLog;
    start(options);
    runUntil(0.12f);
    EXPECT_EQ(Logger::isOn(), c.on) << c.debug << c.keepLog;
    // The advert line is written whatever the switch says.
    if (!::Test::testRunning(TestID::AdsOff)) {
      EXPECT_TRUE(has("Menu ads off false"));
    }
  }
}

// Only a build with debug features has the switch; a release build sets adverts up
// whatever the registry says.
TEST_F(MenuTest, WithAdvertsOffNoAdvertCallIsMadeAndTheRestRuns) {
  ::Test::UseDebugFlag([] { return true; });
  ::Test::testOn(TestID::AdsOff);
  ASSERT_TRUE(::Test::testRunning(TestID::AdsOff));
  start();
  sounds->held = false;
  runUntil(2.5f);
  for (const char* line : {"Menu ads off false", "ads config", "ads initInterstitial", "ads initReward"})
    EXPECT_EQ(has(line), !build_config::debugFeatures) << line;
  EXPECT_TRUE(has("analytics start"));
  EXPECT_EQ(world->screens.CurrentName(), Menu::kGameScene);
}

// The fade-out starts when the last of the four tasks ends, whichever it is, and the
// game screen takes over only at the fade-out's end.
TEST_F(MenuTest, TheGameScreenWaitsForAllFourTasksInAnyOrder) {
  struct Case {
    const char* last;
    float fadeIn;
    float soundsAt;
    std::optional<float> loadAt;  // the load held back until then; else as fast as it goes
    float fadeOutFrom;            // the last task's end
  };
  const Case cases[] = {
      {"minimum time", 0.35f, 0.3f, std::nullopt, 0.1f + Menu::kMinShow},
      {"fade-in", 2.0f, 0.3f, std::nullopt, 0.1f + 2.0f},
      {"sounds", 0.35f, 2.4f, std::nullopt, 2.4f},
      {"load", 0.35f, 0.3f, 2.4f, 2.4f},
      {"load, then sounds", 0.35f, 2.6f, 2.2f, 2.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    TearDown();
    SetUp();
    Menu::Options options;
    options.fadeIn = c.fadeIn;
    options.fadeOut = 0.25f;
    std::shared_ptr<eng::ScreenLoad> held;
    if (c.loadAt) {
      options.loader = [&held](const std::string& name) {
        held = std::make_shared<eng::ScreenLoad>();
        held->name = name;
        held->allowActivation = false;
        return held;
      };
    }
    start(options);
    std::optional<float> fadeOutAt, releasedAt, gameAt;
    while (now < c.fadeOutFrom + 1.5f) {
      if (now >= c.soundsAt) sounds->held = false;
      if (held && now >= *c.loadAt) held->progress = 0.9f;
      frame();
      if (Menu* m = menu(); m && !fadeOutAt && m->animator().PlayingClip() == "FadeOut") fadeOutAt = now;
      if (held && held->allowActivation && !releasedAt) releasedAt = now;
      if (world->screens.CurrentName() == Menu::kGameScene && !gameAt) gameAt = now;
    }
    ASSERT_TRUE(fadeOutAt);
    // Within a frame: a tween's first step may take the whole frame it started in.
    constexpr float kFrame = kStep + 1e-3f;
    EXPECT_GE(*fadeOutAt, c.fadeOutFrom - kFrame);
    // A held load is read every tenth of a second, and seen done one step later.
    EXPECT_LE(*fadeOutAt, c.fadeOutFrom + (c.last == std::string("load") ? 0.25f : 0.05f));
    const float enterFrom = *fadeOutAt + options.fadeOut - kFrame;
    if (held) {
      ASSERT_TRUE(releasedAt);
      EXPECT_GE(*releasedAt, enterFrom);
    } else {
      ASSERT_TRUE(gameAt);
      EXPECT_GE(*gameAt, enterFrom);
      EXPECT_LE(*gameAt, enterFrom + 0.1f);
      EXPECT_TRUE(has("Game built"));
    }
  }
}

// Every order in which the four tasks can end, each before or after the fixed minimum
// time: the fade-out waits for the last of them, and the game screen (really loaded by
// the screen manager, from the moment its load is let start) becomes current only once
// the fade-out is over.
TEST_F(MenuTest, EveryOrderOfTheFourTasksHoldsTheGameUntilTheLastAndTheFadeOut) {
  enum Task { kFadeIn, kMinTime, kSounds, kLoad };
  const char* names[] = {"fade-in", "minimum time", "sounds", "load"};
  std::array<int, 4> order{kFadeIn, kMinTime, kSounds, kLoad};
  do {
    // Ends before the minimum time (0.1 + 1.5 s) come 0.4 s apart from 0.5 s, ends after
    // it 0.4 s apart after it: wider than a load's reading step, so the order holds.
    std::array<float, 4> endAt{};
    std::string what;
    const auto minAt = size_t(std::find(order.begin(), order.end(), kMinTime) - order.begin());
    for (size_t i = 0; i < order.size(); ++i) {
      const float afterMin = Menu::kStartDelay + Menu::kMinShow + 0.4f * float(i - minAt);
      endAt[size_t(order[i])] = i < minAt ? 0.5f + 0.4f * float(i) : afterMin;
      what += std::string(i ? ", " : "") + names[order[i]];
    }
    SCOPED_TRACE(what);
    TearDown();
    SetUp();
    Menu::Options options;
    options.fadeIn = endAt[kFadeIn] - Menu::kStartDelay;
    options.fadeOut = 0.25f;
    // The menu sees a handle of ours; the real load starts at its time and is mirrored.
    auto shown = std::make_shared<eng::ScreenLoad>();
    options.loader = [shown](const std::string& name) {
      shown->name = name;
      shown->allowActivation = false;
      return shown;
    };
    start(options);
    const float last = *std::max_element(endAt.begin(), endAt.end());
    std::shared_ptr<eng::ScreenLoad> real;
    std::optional<float> fadeOutAt, gameAt;
    while (now < last + 1.0f) {
      if (now >= endAt[kSounds]) sounds->held = false;
      if (!real && now >= endAt[kLoad]) real = world->screens.LoadAsync(Menu::kGameScene);
      if (real) {
        shown->progress = real->progress;
        shown->failed = real->failed;
        real->allowActivation = shown->allowActivation;
      }
      frame();
      if (Menu* m = menu(); m && !fadeOutAt && m->animator().PlayingClip() == "FadeOut") {
        fadeOutAt = now;
        EXPECT_EQ(m->animCnt(), 0);
      }
      if (!gameAt && world->screens.CurrentName() == Menu::kGameScene) gameAt = now;
    }
    ASSERT_TRUE(fadeOutAt);
    ASSERT_TRUE(gameAt);
    constexpr float kFrame = kStep + 1e-3f;
    EXPECT_GE(*fadeOutAt, last - kFrame);
    // A load is seen done at its next reading, a tenth of a second apart, and one step later.
    EXPECT_LE(*fadeOutAt, last + (order.back() == kLoad ? 0.25f : 0.05f));
    EXPECT_GE(*gameAt, *fadeOutAt + options.fadeOut - kFrame);
    EXPECT_LE(*gameAt, *fadeOutAt + options.fadeOut + 0.1f);
  } while (std::next_permutation(order.begin(), order.end()));
}

// Built behind the splash, the game screen never shows before the fade-out has ended.
TEST_F(MenuTest, AFastLoadStillWaitsBehindTheSplash) {
  sounds->held = false;
  start();
  runUntil(0.5f);
  EXPECT_TRUE(has("Game built"));
  ASSERT_NE(menu(), nullptr);
  EXPECT_EQ(menu()->animCnt(), 1) << "only the minimum time is left";
  runUntil(1.55f);
  ASSERT_NE(menu(), nullptr);
  EXPECT_EQ(menu()->oper()->progress, 0.9f);
  EXPECT_FALSE(menu()->oper()->allowActivation);
}

// A load that cannot finish stops the start-up instead of polling for ever: it is
// logged with logging off, the splash says so, and the host hears it once.
TEST_F(MenuTest, AFailedLoadStopsAndSaysSo) {
  struct Case {
    const char* what;
    std::function<void(eng::World&)> arrange;
  };
  const Case cases[] = {
      {"no such screen", [](eng::World&) {}},
      {"a start-up step throws", [](eng::World&) {}},
      {"the screen throws", [](eng::World& w) {
         w.screens.Register(Menu::kGameScene, [](eng::World&) -> std::unique_ptr<eng::Screen> {
           throw std::runtime_error("no wall");
         });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    c.arrange(*world);
    sounds->held = false;
    std::vector<std::string> reasons;
    Menu::Options options;
    options.onLoadFailed = [&reasons](const std::string& why) { reasons.push_back(why); };
    options.scene = c.what == std::string("no such screen") ? "Nowhere" : Menu::kGameScene;
    if (c.what == std::string("a start-up step throws"))
      options.loader = [](const std::string&) -> std::shared_ptr<eng::ScreenLoad> { throw std::bad_alloc(); };
    start(options);
    runUntil(4);
    ASSERT_NE(menu(), nullptr) << "the splash stays";
    EXPECT_TRUE(menu()->loadFailed());
    EXPECT_EQ(reasons.size(), 1u);
    EXPECT_FALSE(menu()->splash().message->text.empty());
    EXPECT_NE(menu()->animator().PlayingClip(), "FadeOut");
    EXPECT_FALSE(Logger::isOn());
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.find("Menu LoadScene failed") != std::string::npos; }));
    EXPECT_EQ(world->scheduler.Pending(), 0u) << "nothing polls any more";
  }
}

// The composition root's start-up: the splash hands over to the real game screen.
TEST_F(MenuTest, TheRootHandsOverToTheGame) {
  eng::World& w = *world;
  game::RegisterScreens(w);
  w.screens.Load(Menu::kName);
  sounds->held = false;
  runUntil(2.5f);
  EXPECT_EQ(w.screens.CurrentName(), Menu::kGameScene);
  EXPECT_NE(dynamic_cast<GameScreen*>(w.screens.Current()), nullptr);
  EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
}

}  // namespace
