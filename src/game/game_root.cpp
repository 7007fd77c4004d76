#include "game/game_root.h"

#include <memory>

#include "debug/test.h"
#include "engine/world.h"
#include "game/gallery_replay_screen.h"
#include "game/gallery_screen.h"
#include "game/game_screen.h"
#include "game/menu.h"
#include "game/services.h"
#include "ads/ads_helper.h"
#include "ads/ads_ios.h"
#include "platform/build_config.h"
#include "platform/channel.h"
#include "ads/desktop_ad_network.h"
#include "platform/platform_helper.h"
#include "sound/sound_mgr.h"
#include "engine/waiting_for.h"

namespace game {

namespace {

void useAdverts(eng::World& world, const std::optional<DesktopAdsScript>& script) {
  if (!script && !build_config::debugFeatures) return;  // the no-network provider stays
  auto network = std::make_unique<DesktopAdNetwork>(world, script.value_or(DesktopAdsScript{}));
  AdsHelper& ads = AdsHelper::instance();
  ads.UseAds(std::make_unique<AdsIOS>(std::move(network), Channel::appInfo().adsAndroid, Channel::testDeviceId(),
                                      world.OnUpdate));
  if (!script) return;
  if constexpr (build_config::debugFeatures) Test::testOff(TestID::AdsOff);
  // What the start-up screen does when adverts are on; each acts only once.
  ads.config();
  ads.initInterstitial();
  ads.initReward();
}

}  // namespace

void WireServices(eng::World& world, const std::optional<DesktopAdsScript>& ads) {
  // Only a build with debug features has switches to turn on; in others the registry is
  // never used, so it is not linked in either.
  if constexpr (build_config::debugFeatures) Test::UseDebugFlag([] { return external::PlatformHelper::isDebug(); });
  Utils::UseScheduler(&world.scheduler);
  useAdverts(world, ads);
}

void RegisterScreens(eng::World& world, StartupHooks hooks) {
  world.screens.Register(GalleryScreen::kName,
                         [](eng::World& w) { return std::make_unique<GalleryScreen>(w, ProcessServices()); });
  world.screens.Register(GalleryReplayScreen::kName,
                         [](eng::World& w) { return std::make_unique<GalleryReplayScreen>(w); });
  // The services are reached as the screen is built, after a reset the panel asked for.
  // The sound manager outlives screens; the start-up screen normally makes it.
  world.screens.Register(GameScreen::kName, [](eng::World& w) {
    if (!SoundMgr::instance()) SoundMgr::Create(w.Audio()).load({});
    return std::make_unique<GameScreen>(w, ProcessServices());
  });
  world.screens.Register(Menu::kName, [hooks](eng::World& w) {
    Menu::Options options;
    options.keepLog = hooks.keepLog;
    options.onLoadFailed = hooks.onLoadFailed;
    return std::make_unique<Menu>(w, std::move(options));
  });
}

void Teardown(eng::World& world) {
  // Screens first: their objects may still play a sound or post a delayed call while
  // they are destroyed, so the services must be whole until the last one has gone.
  world.screens.Clear();
  // The stand-in network draws on the world's overlay: the facade goes while it is whole.
  AdsHelper::destroy();
  // The sound manager borrows the world's audio device: it goes before the device does.
  SoundMgr::destroy();
  // Last, so a wait posted during step 1 was queued (and is dropped with the world);
  // from here a wait has no scheduler and calls back at once, touching no world.
  Utils::UseScheduler(nullptr);
}

}  // namespace game
