#pragma once
// An advertising network the test drives by hand: it records what the provider asks of
// it, and reports only the events the test posts.
#include <map>
#include <string>
#include <vector>

#include "ads/ad_event_queue.h"
#include "ads/ad_network.h"

struct ScriptedAdNetwork final : IAdNetwork {
  struct Object {
    AdFormat format;
    std::string unit;
    bool loaded = false;
    bool dropped = false;
    bool visible = false;
    int loads = 0;
    int shows = 0;
  };
  AdEventQueue* events = nullptr;
  std::map<AdObject, Object> objects;
  std::vector<std::vector<std::string>> starts;  // the test devices of each start
  AdObject last = 0;

  void Attach(AdEventQueue& queue) override { events = &queue; }
  void Start(const std::vector<std::string>& devices) override { starts.push_back(devices); }
  AdObject Create(AdFormat format, const std::string& unit) override {
    objects[++last] = Object{format, unit};
    return last;
  }
  void Load(AdObject o) override { ++objects.at(o).loads; }
  bool IsLoaded(AdObject o) const override { return objects.count(o) && objects.at(o).loaded; }
  void Show(AdObject o) override {
    ++objects.at(o).shows;
    objects.at(o).visible = true;
  }
  void Hide(AdObject o) override { objects.at(o).visible = false; }
  void Drop(AdObject o) override {
    if (objects.count(o)) objects.at(o).dropped = true;
  }

  // The newest object of a format, 0 if none.
  AdObject Latest(AdFormat format) const {
    AdObject found = 0;
    for (const auto& [id, o] : objects)
      if (o.format == format) found = id;
    return found;
  }
  int Count(AdFormat format) const {
    int n = 0;
    for (const auto& [id, o] : objects) n += o.format == format;
    return n;
  }
  int Loads(AdFormat format) const {
    int n = 0;
    for (const auto& [id, o] : objects) n += o.format == format ? o.loads : 0;
    return n;
  }

  void Post(AdObject o, AdEventKind kind, std::string message = {}) {
    events->Post(AdEvent{o, kind, std::move(message), kind == AdEventKind::EarnedReward ? 1.0 : 0.0,
                         kind == AdEventKind::EarnedReward ? "coins" : ""});
  }
  void Post(AdFormat format, AdEventKind kind) { Post(Latest(format), kind); }
  void Loaded(AdFormat format) {
    objects.at(Latest(format)).loaded = true;
    Post(format, AdEventKind::Loaded);
  }
  void FailLoad(AdFormat format) { events->Post(AdEvent{Latest(format), AdEventKind::FailedToLoad, "no fill", 0, ""}); }
};
