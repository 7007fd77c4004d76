#include "game/menu.h"

#include <utility>

#include "ui/debug_switch.h"
#include "engine/animator.h"
#include "engine/widget.h"
#include "engine/world.h"
#include "ground/logger.h"
#include "save/ads_data_mgr.h"
#include "save/data_mgr.h"
#include "ads/ads_helper.h"
#include "analytics/analysis_helper.h"
#include "platform/platform_helper.h"
#include "sound/sound_mgr.h"

namespace {

// A held-back load reports this once the screen is built and waits for activation.
constexpr float kLoadedProgress = 0.9f;

}  // namespace

Menu::Menu(eng::World& w, Options options) : eng::Screen(w), _options(std::move(options)) {
  if (!_options.loader) _options.loader = [&w](const std::string& name) { return w.screens.LoadAsync(name); };
  _splash = BuildSplash(UI().Root());
  _animator = &_splash.content->AddAnimator(w.tweens);
  _animator->AddClip("FadeIn", eng::FadeClip(0, 1, _options.fadeIn, "OnAnimFadeInDone"));
  _animator->AddClip("FadeOut", eng::FadeClip(1, 0, _options.fadeOut, "OnAnimFadeOutDone"));
  _animator->On("OnAnimFadeInDone", [this] { OnAnimFadeInDone(); });
  _animator->On("OnAnimFadeOutDone", [this] { OnAnimFadeOutDone(); });
}

Menu::~Menu() = default;

void Menu::Start() {
  _animCnt = 0;
  after(kStartDelay, [this] { startLoadOrFail(); });
}

// An exception escaping a step of start-up (a store's load, the adverts, the loader) ends
// as a failed load the splash and the host are told of, never as a half-started game.
void Menu::startLoadOrFail() {
  try {
    StartLoad();
  } catch (const std::exception& e) {
    failLoad(std::string("a start-up step threw: ") + e.what());
  } catch (...) {
    failLoad("a start-up step threw");
  }
}

void Menu::StartLoad() {
  Logger::Log("Menu StartLoad");
  ++_animCnt;
  _splash.content->SetActive(true);
  _animator->SetTrigger("FadeIn");
  ++_animCnt;
  after(kMinShow, [this] { WaitTime(); });
  DataMgr::Inst();
  AdsDataMgr::Inst();
  Logger::isOn(external::PlatformHelper::isDebug() || _options.keepLog);
  if (!DebugSwitchOn(TestID::AdsOff)) {
    Logger::LogAlways("Menu ads off false");
    AdsHelper& ads = AdsHelper::instance();
    ads.config();
    ads.initInterstitial();
    ads.initReward();
  }
  AnalysisHelper::instance().init();
  // Our tweens have no recycling, safe mode or log level to set up.
  ++_animCnt;
  SoundMgr::Create(world.Audio()).load([this, life = _life.Token()] {
    if (life.expired()) return;  // the manager outlives the screen
    Logger::Log("Menu SoundMgr load done");
    OnDone();
  });
  ++_animCnt;
  StartLoadingScene();
}

void Menu::WaitTime() {
  Logger::Log("Menu WaitTime done");
  OnDone();
}

void Menu::OnDone() {
  --_animCnt;
  if (_animCnt > 0 || _fadingOut || _failed) return;
  _fadingOut = true;  // a late completion must not restart the fade
  _animator->SetTrigger("FadeOut");
}

void Menu::DoEnterGame() {
  if (_oper) _oper->allowActivation = true;
}

void Menu::StartLoadingScene() {
  _oper = _options.loader(_options.scene);
  readProgress();
}

// Reads the progress, waits a step, then goes on: done after the first reading of a
// loaded screen, again after one below it. A failed load ends the job.
void Menu::readProgress() {
  if (!_oper || _oper->failed) {
    failLoad("the screen " + _options.scene + " could not be loaded");
    return;
  }
  const float progress = _oper->progress;
  after(kPollStep, [this, progress] {
    if (progress < kLoadedProgress) {
      readProgress();
      return;
    }
    Logger::Log("Menu LoadScene done");
    OnDone();
  });
}

void Menu::failLoad(const std::string& reason) {
  if (_failed) return;
  _failed = true;
  Logger::LogErrorAlways("Menu LoadScene failed: " + reason);
  _splash.message->text = "The game could not be loaded.\nThe log says why.";
  if (_options.onLoadFailed) _options.onLoadFailed(reason);
}

void Menu::after(float seconds, std::function<void()> call) {
  world.scheduler.After(seconds, std::move(call), eng::TimeKind::Unscaled, _life.Token());
}
