/*
 * Builds the settings buttons from a table, one row each, and leaves opening, button states and
 * fading to TagDiag. Each click handler calls press with its own tag and the kind of press that
 * decides what follows.
 */
#include "ui/setting_layer.h"

#include "engine/widget.h"
#include "ui/lang_text.h"

namespace {
constexpr glm::vec2 kButton{700, 150};
}  // namespace

// Tag_Resume is the tag held until a press replaces it.
SettingLayer::SettingLayer(eng::World& world, eng::Widget& parent, float designWidth)
    : TagDiag(world, parent, kName, designWidth, Tag_Resume) {
  build();
}

void SettingLayer::build() {
  eng::Widget& root = Root();
  eng::Widget& panel = dialog::Panel(root, {840, 860});
  panel.Place({0.5f, 0.5f}, {0, 0}, {840, 860});
  dialog::Picture(panel, "icon", "gear", {0, 320}, {120, 120});

  struct Row {
    const char* name;
    const char* sprite;
    LangID text;
    // The rows step down by 190, which leaves 40 between buttons 150 high.
    float y;
    eng::Subscription* sub;
    void (SettingLayer::*handler)();
  };
  const Row rows[] = {
      {"restart", "btn_blue", LangID::setting_restart, 130, &_restartSub, &SettingLayer::OnClickRestart},
      {"privacy", "btn_purple", LangID::setting_privacy, -60, &_privacySub, &SettingLayer::OnClickPrivacy},
      {"resume", "btn_green", LangID::setting_continue, -250, &_resumeSub, &SettingLayer::OnClickResume},
      {"home", "btn_gray", LangID::setting_home, -440, &_homeSub, &SettingLayer::OnClickHome},
  };
  // The table is gone when build returns, so the click lambda copies the handler's pointer, and
  // the subscription is stored through the row's pointer in a member of the layer.
  for (const Row& r : rows) {
    eng::Widget& b = addButton(root, r.name, r.sprite, {0, r.y}, kButton, false);
    LangText(dialog::Text(b, "text", {0, 0}, kButton, 58), r.text);
    *r.sub = b.button->OnClick.Subscribe([this, handler = r.handler] { (this->*handler)(); });
  }
  root.Find("home")->SetActive(false);  // no home screen to go to
}
