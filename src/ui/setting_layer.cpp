#include "ui/setting_layer.h"

#include "engine/widget.h"
#include "ground/logger.h"
#include "lang/lang_utils.h"
#include "sound/safe_snd_mgr.h"
#include "sound/sound_mgr.h"
#include "ui/lang_text.h"

namespace {
constexpr glm::vec2 kButton{700, 150};
}  // namespace

SettingLayer::SettingLayer(eng::World& world, AdsHelper& ads, eng::Widget& parent, float designWidth)
    : TagDiag(world, ads, parent, kName, designWidth, Tag_Resume) {
  build();
}

void SettingLayer::build() {
  eng::Widget& root = Root();
  eng::Widget& panel = dialog::Panel(root, {840, 1010});
  panel.Place({0.5f, 0.5f}, {0, 0}, {840, 1010});
  dialog::Picture(panel, "icon", "gear", {0, 400}, {120, 120});

  struct Row {
    const char* name;
    const char* sprite;
    LangID text;
    float y;
    eng::Subscription* sub;
    void (SettingLayer::*handler)();
  };
  const Row rows[] = {
      {"restart", "btn_blue", LangID::setting_restart, 220, &_restartSub, &SettingLayer::OnClickRestart},
      {"sound", "btn_yellow", LangID::setting_sound_on, 50, &_soundSub, &SettingLayer::OnClickSound},
      {"privacy", "btn_purple", LangID::setting_privacy, -120, &_privacySub, &SettingLayer::OnClickPrivacy},
      {"resume", "btn_green", LangID::setting_continue, -290, &_resumeSub, &SettingLayer::OnClickResume},
      {"home", "btn_gray", LangID::setting_home, -460, &_homeSub, &SettingLayer::OnClickHome},
  };
  for (const Row& r : rows) {
    eng::Widget& b = addButton(root, r.name, r.sprite, {0, r.y}, kButton, false);
    LangText(dialog::Text(b, "text", {0, 0}, kButton, 58), r.text);
    *r.sub = b.button->OnClick.Subscribe([this, handler = r.handler] { (this->*handler)(); });
  }
  root.Find("home")->SetActive(false);  // no home screen to go to
  _soundText = root.Find("sound/text");
  _soundText->label->alsoShows = LangUtils::localizedText(LangID::setting_sound_off);
}

bool SettingLayer::SoundOn() {
  const SoundMgr* sound = SoundMgr::instance();
  return !(sound && sound->isMuteOn());
}

void SettingLayer::showSound() {
  const bool on = SoundOn();
  if (_soundText && _soundText->label)
    _soundText->label->text = LangUtils::localizedText(on ? LangID::setting_sound_on : LangID::setting_sound_off);
  // Lit while the sound is on, grey while it is off.
  if (eng::Widget* b = _soundText ? _soundText->Parent() : nullptr; b && b->image)
    b->image->sprite.name = on ? "btn_yellow" : "btn_gray";
}

void SettingLayer::OnClickSound() {
  if (!dialog::BeforeAnswer(state())) {
    Logger::LogErrorFormat("SettingLayer.OnClickSound ignored while {0}", dialog::Name(state()));
    return;
  }
  const bool on = !SoundOn();
  // The click sounds before the sound goes, or after it comes back.
  if (!on) SafeSndMgr::clickBtn();
  SafeSndMgr::muteOn(!on);
  if (on) SafeSndMgr::clickBtn();
  Logger::LogFormat("SettingLayer sound {0}", on ? "on" : "off");
  showSound();
}
