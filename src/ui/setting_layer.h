#pragma once
#include "ui/tag_diag.h"

// The settings layer, opened from the HUD's gear: restart, sound on or off, the privacy
// page, or back to the game. Restart and resume are reported once the layer has faded
// out; privacy at once, with the layer left open and its buttons on. The sound button
// turns every sound off or on at once and leaves the layer open (the desktop and the
// browser page remember the choice, the desktop's M key is the same switch). Home has
// no use on the game screen: its button is built but not shown.
//
// Widgets under the HUD: SettingLayer/restart, .../sound, .../privacy, .../resume, .../home.
class SettingLayer final : public TagDiag {
 public:
  static constexpr const char* Tag_Home = "Home";
  static constexpr const char* Tag_Restart = "Restart";
  static constexpr const char* Tag_Privacy = "Privacy";
  static constexpr const char* Tag_Resume = "Resume";
  static constexpr const char* Tag_Sound = "Sound";
  static constexpr const char* kName = "SettingLayer";

  SettingLayer(eng::World& world, AdsHelper& ads, eng::Widget& parent, float designWidth);

  // Refused (and logged) while the layer is open.
  bool Show(CallbackString callback) {
    showSound();
    return open("SettingLayer", std::move(callback));
  }

  void OnClickHome() { press(Tag_Home, Press::Note); }
  void OnClickPrivacy() { press(Tag_Privacy, Press::Report); }
  void OnClickRestart() { press(Tag_Restart, Press::Close); }
  void OnClickResume() { press(Tag_Resume, Press::Close); }
  // Sound off when on, on when off; the click is heard either way.
  void OnClickSound();
  // Whether the game's sound is on (on while no sound manager exists).
  static bool SoundOn();

 private:
  void build();
  // The sound button's caption says the sound's state.
  void showSound();

  eng::Subscription _homeSub, _privacySub, _restartSub, _resumeSub, _soundSub;
  eng::Widget* _soundText = nullptr;
};
