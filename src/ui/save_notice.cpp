#include "ui/save_notice.h"

#include "engine/widget.h"
#include "engine/world.h"
#include "save/save_status.h"
#include "ui/dialog_kit.h"
#include "ui/lang_text.h"

namespace {
constexpr glm::vec2 kSize{760, 50};
constexpr float kBelowTop = 252;  // just under the top bar and the wall's red line
}  // namespace

SaveNotice::SaveNotice(eng::World& world, eng::Widget& parent) : _widget(parent.CreateChild(kName)) {
  _widget.Place({0.5f, 1}, {0, -kBelowTop}, kSize);
  _widget.AddImage({"panel", kSize}).color = {0.45f, 0.05f, 0.08f, 0.8f};
  _widget.raycastTarget = false;  // the wall under it still takes the finger
  LangText(dialog::Text(_widget, "text", {0, 0}, kSize, 34), LangID::save_failing);
  _widget.SetActive(false);
  _frames = world.OnUpdate.Subscribe([this](float, float) { Update(); });
  Update();
}

void SaveNotice::Update() {
  const bool failing = SaveStatus::Failing();
  if (failing == _shown) return;
  _shown = failing;
  _widget.SetActive(failing);
}
