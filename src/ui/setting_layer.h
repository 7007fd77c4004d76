#pragma once
#include "ui/tag_diag.h"

// The settings layer, opened from the HUD's gear: restart, the privacy page, or back
// to the game. Restart and resume are reported once the layer has faded out; privacy
// at once, with the layer left open and its buttons on. Home has no use on the game
// screen: its button is built but not shown.
//
// Widgets under the HUD: SettingLayer/restart, .../privacy, .../resume, .../home.
class SettingLayer final : public TagDiag {
 public:
  static constexpr const char* Tag_Home = "Home";
  static constexpr const char* Tag_Restart = "Restart";
  static constexpr const char* Tag_Privacy = "Privacy";
  static constexpr const char* Tag_Resume = "Resume";
  static constexpr const char* kName = "SettingLayer";

  SettingLayer(eng::World& world, eng::Widget& parent, float designWidth);

  // Refused (and logged) while the layer is open.
  bool Show(CallbackString callback) { return open("SettingLayer", std::move(callback)); }

  void OnClickHome() { press(Tag_Home, Press::Note); }
  void OnClickPrivacy() { press(Tag_Privacy, Press::Report); }
  void OnClickRestart() { press(Tag_Restart, Press::Close); }
  void OnClickResume() { press(Tag_Resume, Press::Close); }

 private:
  void build();

  eng::Subscription _homeSub, _privacySub, _restartSub, _resumeSub;
};
