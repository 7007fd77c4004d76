#include "ads/desktop_ad_network.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/world.h"
#include "ground/logger.h"
#include "ads/ad_event_queue.h"
#include "engine/waiting_for.h"

namespace {

eng::Widget& text(eng::Widget& parent, const char* name, const std::string& s, float size, glm::vec2 at) {
  eng::Widget& w = parent.CreateChild(name);
  w.Place({0.5f, 0.5f}, at, {1000, size * 1.5f});
  eng::Label& label = w.AddLabel(s);
  label.fontSize = size;
  return w;
}

std::string seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f s", std::max(0.0, s));
  return buf;
}

}  // namespace

DesktopAdNetwork::DesktopAdNetwork(eng::World& world, DesktopAdsScript script)
    : _world(world), _script(script), _failLoadsLeft(script.rewardFailLoads) {
  _frame = world.OnUpdate.Subscribe([this](float, float realSeconds) { tick(realSeconds); });
  _keys = world.OnKey.Subscribe([this](const std::string& key) {
    if (key == "Escape" && IsCovering()) CloseByPlayer();
  });
}

DesktopAdNetwork::~DesktopAdNetwork() {
  uncover();
  if (_banner) _banner->Destroy();
}

void DesktopAdNetwork::Start(const std::vector<std::string>& testDeviceIds) {
  Logger::LogFormat("DesktopAdNetwork.Start with {0} test device(s)", static_cast<int>(testDeviceIds.size()));
}

AdObject DesktopAdNetwork::Create(AdFormat format, const std::string&) {
  _objects[++_last] = Object{format};
  return _last;
}

void DesktopAdNetwork::Load(AdObject object) {
  if (!_objects.count(object)) return;
  const auto wait = static_cast<float>(std::max(0.0, _script.loadSeconds));
  _world.scheduler.After(
      wait,
      [this, object] {
        Object& o = _objects.at(object);
        if (o.dropped) return;
        if (o.format == AdFormat::Rewarded && _failLoadsLeft > 0) {
          --_failLoadsLeft;
          post(object, AdEventKind::FailedToLoad, "stand-in: this load fails, as asked");
          return;
        }
        o.loaded = true;
        post(object, AdEventKind::Loaded);
      },
      eng::TimeKind::Unscaled, _life.Token());
}

bool DesktopAdNetwork::IsLoaded(AdObject object) const {
  const auto it = _objects.find(object);
  return it != _objects.end() && it->second.loaded && !it->second.dropped;
}

void DesktopAdNetwork::Show(AdObject object) {
  const auto it = _objects.find(object);
  if (it == _objects.end() || it->second.dropped || _onScreen) {
    postLater(object, AdEventKind::FailedToShow, "stand-in: nothing to show, or another advert is up");
    return;
  }
  const AdFormat format = it->second.format;
  if (format != AdFormat::Banner && !it->second.loaded) {
    postLater(object, AdEventKind::FailedToShow, "stand-in: not loaded yet");
    return;
  }
  if (format == AdFormat::Banner) {
    if (!_banner) {
      _banner = &_world.overlay.Root().CreateChild("AdBanner");
      _banner->Place({1, 1}, {-270, -60}, {540, 120});
      _banner->AddImage().color = {0.2f, 0.2f, 0.2f, 0.9f};
      _banner->CreateChild("text").AddLabel("Banner (stand-in)").fontSize = 36;
    }
    _banner->SetActive(true);
    return;
  }
  const bool failing = format == AdFormat::Interstitial ? _script.inters == DesktopAdsScript::Inters::FailShow
                                                        : _script.reward == DesktopAdsScript::Reward::FailShow;
  if (failing) {
    postLater(object, AdEventKind::FailedToShow, "stand-in: this show fails, as asked");
    return;
  }
  _onScreen = object;
  _elapsed = 0;
  _earned = false;
  _lateReward = format == AdFormat::Rewarded && _script.reward == DesktopAdsScript::Reward::Late;
  if (format == AdFormat::Interstitial) {
    _earnAt = -1;
    _closeAt = _script.interstitialCloseSeconds;
  } else if (_script.reward == DesktopAdsScript::Reward::Skip) {
    _earnAt = -1;
    _closeAt = _script.skipCloseSeconds;
  } else {
    _earnAt = _script.rewardEarnSeconds;
    _closeAt = _script.rewardCloseSeconds;
  }
  cover(format);
  post(object, AdEventKind::Opening);
}

void DesktopAdNetwork::Hide(AdObject object) {
  const auto it = _objects.find(object);
  if (it != _objects.end() && it->second.format == AdFormat::Banner && _banner) _banner->SetActive(false);
}

void DesktopAdNetwork::Drop(AdObject object) {
  const auto it = _objects.find(object);
  if (it == _objects.end()) return;
  it->second.dropped = true;
  if (object == _onScreen) {
    _onScreen = 0;
    uncover();
  }
}

void DesktopAdNetwork::CloseByPlayer() {
  if (!_onScreen) return;
  if (_earnAt >= 0 && !_earned) Logger::Log("DesktopAdNetwork: the video was closed before its reward (a skip)");
  end();
}

void DesktopAdNetwork::tick(float realSeconds) {
  if (!_onScreen) return;
  _elapsed += realSeconds;
  if (_earnAt >= 0 && !_earned && _elapsed + 1e-6 >= _earnAt) {
    _earned = true;
    if (!_lateReward) post(_onScreen, AdEventKind::EarnedReward);
  }
  if (_elapsed + 1e-6 >= _closeAt) {
    end();
    return;
  }
  if (_countdown) _countdown->label->text = countdown();
}

void DesktopAdNetwork::end() {
  const AdObject shown = std::exchange(_onScreen, 0);
  uncover();
  post(shown, AdEventKind::Closed);
  if (!_lateReward || !_earned) return;
  // A network may report the reward after the close; the game must cope either way.
  _world.scheduler.After(
      static_cast<float>(_script.lateRewardMs) / 1000.f, [this, shown] { post(shown, AdEventKind::EarnedReward); },
      eng::TimeKind::Unscaled, _life.Token());
}

std::string DesktopAdNetwork::countdown() const {
  if (_earnAt >= 0 && !_earned) return "Reward in " + seconds(_earnAt - _elapsed);
  const std::string closes = "Closes in " + seconds(_closeAt - _elapsed);
  return _earned ? "Reward earned. " + closes : closes;
}

void DesktopAdNetwork::cover(AdFormat format) {
  uncover();
  eng::Widget& root = _world.overlay.Root().CreateChild(kPlaceholderName);
  root.Stretch();
  root.AddImage().color = {0.05f, 0.06f, 0.1f, 0.94f};  // catches every touch under it
  const bool video = format == AdFormat::Rewarded;
  text(root, "title", video ? "Rewarded video (stand-in)" : "Interstitial (stand-in)", 72, {0, 220});
  text(root, "note", "An advert would play here", 44, {0, 110});
  _countdown = &text(root, "countdown", countdown(), 56, {0, -40});
  eng::Widget& close = root.CreateChild("close");
  close.Place({1, 1}, {-150, -110}, {220, 110});
  close.AddImage({"btn_gray", {220, 110}});
  close.CreateChild("text").AddLabel("Close").fontSize = 44;
  _close = close.AddButton().OnClick.Subscribe([this] { CloseByPlayer(); });
  _placeholder = &root;
}

void DesktopAdNetwork::uncover() {
  _close.Reset();
  _countdown = nullptr;
  if (auto* p = std::exchange(_placeholder, nullptr)) p->Destroy();
}

void DesktopAdNetwork::post(AdObject object, AdEventKind kind, std::string message) {
  if (!_events) return;
  AdEvent e{object, kind, std::move(message), 0, ""};
  if (kind == AdEventKind::EarnedReward) {
    e.amount = 1;
    e.rewardType = "reward";
  }
  _events->Post(std::move(e));
}

// Never inside the show call: the game hears the failure on a later frame.
void DesktopAdNetwork::postLater(AdObject object, AdEventKind kind, std::string message) {
  Utils::OnLaterFrame([this, life = _life.Token(), object, kind, message = std::move(message)] {
    if (!life.expired()) post(object, kind, message);
  });
}
