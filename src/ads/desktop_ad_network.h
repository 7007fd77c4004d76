#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/lifetime.h"
#include "ads/ad_network.h"
#include "ads/desktop_ads_script.h"

namespace eng {
class Widget;
class World;
}  // namespace eng

// A network for the desktop, where no real one exists. Loads succeed (or fail, as the
// script says) after a delay; a show covers the whole window on the world's overlay
// with a labelled placeholder, a countdown and a close button, and ends as the script
// says. Closing (the button or Escape) before the reward time is a skip. All on real
// time, so it plays while the game is paused.
class DesktopAdNetwork final : public IAdNetwork {
 public:
  static constexpr const char* kPlaceholderName = "AdPlaceholder";

  DesktopAdNetwork(eng::World& world, DesktopAdsScript script);
  ~DesktopAdNetwork() override;
  DesktopAdNetwork(const DesktopAdNetwork&) = delete;
  DesktopAdNetwork& operator=(const DesktopAdNetwork&) = delete;

  void Attach(AdEventQueue& events) override { _events = &events; }
  void Start(const std::vector<std::string>& testDeviceIds) override;
  AdObject Create(AdFormat format, const std::string& unit) override;
  void Load(AdObject object) override;
  bool IsLoaded(AdObject object) const override;
  void Show(AdObject object) override;
  void Hide(AdObject object) override;
  void Drop(AdObject object) override;

  // The placeholder's close button (also Escape).
  void CloseByPlayer();
  bool IsCovering() const { return _onScreen != 0; }
  const DesktopAdsScript& Script() const { return _script; }

 private:
  struct Object {
    AdFormat format;
    bool loaded = false;
    bool dropped = false;
  };
  void post(AdObject object, AdEventKind kind, std::string message = {});
  void postLater(AdObject object, AdEventKind kind, std::string message);
  void cover(AdFormat format);
  void uncover();
  void tick(float realSeconds);
  void end();
  std::string countdown() const;

  eng::World& _world;
  DesktopAdsScript _script;
  AdEventQueue* _events = nullptr;
  std::map<AdObject, Object> _objects;
  AdObject _last = 0;
  int _failLoadsLeft = 0;

  AdObject _onScreen = 0;
  double _elapsed = 0;
  double _earnAt = -1;  // below 0: no reward comes
  double _closeAt = 0;
  bool _earned = false;
  bool _lateReward = false;  // the reward is reported after the close
  eng::Widget* _placeholder = nullptr;
  eng::Widget* _countdown = nullptr;
  eng::Widget* _banner = nullptr;
  eng::Subscription _frame, _keys, _close;
  eng::Lifetime _life;
};
