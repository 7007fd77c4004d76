#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/lifetime.h"
#include "engine/screen.h"
#include "game/splash.h"

namespace eng {
class Animator;
}

// The first screen. It fades its picture in, starts the process-wide services, loads
// the game screen behind the splash and lets it take over once the fade-in, the
// minimum display time, the sounds and the load have all finished, in any order.
class Menu final : public eng::Screen {
 public:
  static constexpr const char* kName = "Menu";
  static constexpr const char* kGameScene = "Game";
  static constexpr float kStartDelay = 0.1f;  // real seconds from Start to StartLoad
  static constexpr float kMinShow = 1.5f;     // real seconds from StartLoad
  static constexpr float kPollStep = 0.1f;    // between two readings of the load

  // Starts the background load of a screen with its activation held back.
  using SceneLoader = std::function<std::shared_ptr<eng::ScreenLoad>(const std::string& name)>;

  struct Options {
    std::string scene = kGameScene;  // the screen that follows the splash
    bool keepLog = false;            // logging stays on whatever the platform's flag says
    float fadeIn = 0.35f;
    float fadeOut = 0.25f;
    SceneLoader loader;  // empty: the world's screen manager
    // The load failed: the splash stays with a line saying so; the host decides the rest.
    std::function<void(const std::string& reason)> onLoadFailed;
  };

  Menu(eng::World& world, Options options);
  ~Menu() override;
  void Start() override;

  void StartLoad();
  void WaitTime();
  void OnDone();
  void DoEnterGame();
  void StartLoadingScene();
  void OnAnimFadeInDone() { OnDone(); }
  void OnAnimFadeOutDone() { DoEnterGame(); }

  int animCnt() const { return _animCnt; }
  const std::shared_ptr<eng::ScreenLoad>& oper() const { return _oper; }
  bool loadFailed() const { return _failed; }
  const Splash& splash() const { return _splash; }
  eng::Animator& animator() const { return *_animator; }

 private:
  void startLoadOrFail();
  void readProgress();
  void failLoad(const std::string& reason);
  void after(float seconds, std::function<void()> call);

  Options _options;
  Splash _splash;
  eng::Animator* _animator = nullptr;
  int _animCnt = 0;
  std::shared_ptr<eng::ScreenLoad> _oper;
  bool _fadingOut = false;
  bool _failed = false;
  eng::Lifetime _life;  // delayed calls and the sound completion end with the screen
};
