#pragma once
#include "engine/event.h"

namespace eng {
class Widget;
class World;
}  // namespace eng

// The line over the HUD that tells the player their progress cannot be saved right now
// (a full disk, a record that could not be read, a removed data folder). It shows while
// saving fails and goes once a save lands again; the game plays on either way.
class SaveNotice {
 public:
  static constexpr const char* kName = "save_notice";
  SaveNotice(eng::World& world, eng::Widget& parent);
  SaveNotice(const SaveNotice&) = delete;
  SaveNotice& operator=(const SaveNotice&) = delete;

  // Shown or hidden to match the save status; called every frame.
  void Update();

 private:
  eng::Widget& _widget;
  bool _shown = false;
  eng::Subscription _frames;
};
