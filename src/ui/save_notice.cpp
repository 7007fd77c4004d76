#include "ui/save_notice.h"

#include "engine/widget.h"
#include "engine/world.h"
#include "ui/dialog_kit.h"
#include "ui/lang_text.h"

namespace {

constexpr float kWidth = 1020;
constexpr float kTextInset = 40;  // the text's side margins on the strip

// How each notice looks: the saving one fits a line, the stored game's takes two.
struct Look {
  LangID text;
  float height;
  float fontSize;
};
constexpr Look kSavingFails{LangID::save_failing, 76, 44};
constexpr Look kStoredGameUnread{LangID::save_unread, 118, 40};

const Look& lookOf(SaveStatus::Notice notice) {
  return notice == SaveStatus::Notice::StoredGameUnread ? kStoredGameUnread : kSavingFails;
}

}  // namespace

SaveNotice::SaveNotice(eng::World& world, eng::Widget& parent, float topBar)
    : _widget(parent.CreateChild(kName)), _topBar(topBar) {
  _widget.AddImage({"panel", {kWidth, kSavingFails.height}}).color = {0.45f, 0.05f, 0.08f, 0.85f};
  _widget.raycastTarget = false;  // the wall under it still takes the finger
  _text = &dialog::Text(_widget, "text", {0, 0}, {kWidth - kTextInset, kSavingFails.height}, kSavingFails.fontSize);
  _text->label->wrap = true;
  _text->label->lineSpacing = 1.15f;
  _widget.SetActive(false);
  _frames = world.OnUpdate.Subscribe([this](float, float) { Update(); });
  Update();
}

void SaveNotice::Update() {
  const SaveStatus::Notice notice = SaveStatus::CurrentNotice();
  if (notice == _shown) return;
  _shown = notice;
  if (notice == SaveStatus::Notice::None) {
    _widget.SetActive(false);
    return;
  }
  show(notice);
}

void SaveNotice::show(SaveStatus::Notice notice) {
  const Look& look = lookOf(notice);
  _widget.Place({0.5f, 1}, {0, -_topBar - look.height / 2}, {kWidth, look.height});
  _widget.image->sprite.size = {kWidth, look.height};
  _text->Place({0.5f, 0.5f}, {0, 0}, {kWidth - kTextInset, look.height});
  _text->label->fontSize = look.fontSize;
  LangText(*_text, look.text);
  _widget.SetActive(true);
}

float SaveNotice::Height() const { return _shown == SaveStatus::Notice::None ? 0 : lookOf(_shown).height; }
