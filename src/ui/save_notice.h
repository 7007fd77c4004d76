#pragma once
#include "engine/event.h"
#include "save/save_status.h"

namespace eng {
class Widget;
class World;
}  // namespace eng

// The strip under the HUD's top bar that tells the player their progress cannot be saved
// right now (a full disk, a removed data folder), or that their stored game could not be
// opened, is kept, and the game plays without saving. It shows while that holds and goes
// once a save lands again; the game plays on either way. While it shows, the wall is laid
// out below it (Height), so it never covers the red line or the lesson's text.
class SaveNotice {
 public:
  static constexpr const char* kName = "save_notice";
  // `topBar`: the height of the bar it sits under (UI units).
  SaveNotice(eng::World& world, eng::Widget& parent, float topBar);
  SaveNotice(const SaveNotice&) = delete;
  SaveNotice& operator=(const SaveNotice&) = delete;

  // Shown, hidden or reworded to match the save status; called every frame.
  void Update();
  // The height it takes under the top bar (UI units): 0 while hidden.
  float Height() const;

 private:
  void show(SaveStatus::Notice notice);

  eng::Widget& _widget;
  eng::Widget* _text = nullptr;
  float _topBar;
  SaveStatus::Notice _shown = SaveStatus::Notice::None;
  eng::Subscription _frames;
};
