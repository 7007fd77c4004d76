#pragma once
#include "engine/event.h"
#include "play/igame_ui.h"
#include "ui/layer.h"

namespace eng {
class Animator;
}

// The goal layer: the aim of the game, until the player taps anywhere on it. The HUD
// holds one; no flow of the game opens it yet.
//
// Widgets under the HUD: PrepareLayer (its backdrop "bg" takes the tap).
class PrepareLayer final : public Layer {
 public:
  static constexpr const char* kName = "PrepareLayer";

  PrepareLayer(eng::World& world, eng::Widget& parent, float designWidth);

  // `callback` once, at the first tap (while the layer fades out). Refused (and
  // logged) while the layer is up.
  bool Show(Callback callback);
  void OnTapUp();
  void OnFadeOutDone();

  bool IsOpen() const;

 private:
  void build();

  eng::Animator* animator = nullptr;
  Callback callback;
  bool tapped = false;
  eng::Subscription _tap;
};
