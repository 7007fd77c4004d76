/*
 * Shows a goal panel over a backdrop that acts as one large button. Show stores the handler and
 * activates the root; the first tap starts the fade-out and runs the handler at once, and the end
 * of that clip deactivates the root, which is what lets the next Show through.
 */
#include "ui/prepare_layer.h"

#include <utility>

#include "engine/animator.h"
#include "engine/widget.h"
#include "engine/world.h"
#include "ground/logger.h"
#include "ui/dialog_kit.h"
#include "ui/lang_text.h"

namespace {
constexpr float kFade = 0.3f;
}  // namespace

PrepareLayer::PrepareLayer(eng::World& world, eng::Widget& parent, float designWidth)
    : Layer(world, dialog::Dialog(parent, kName), designWidth) {
  build();
}

void PrepareLayer::build() {
  eng::Widget& root = Root();
  // The whole backdrop is the tap target.
  eng::Widget& bg = *root.Find("bg");
  bg.AddButton();
  _tap = bg.button->OnClick.Subscribe([this] { OnTapUp(); });

  eng::Widget& panel = dialog::Panel(root, {900, 620});
  panel.raycastTarget = false;  // a tap on the panel is a tap on the layer
  panel.Place({0.5f, 0.5f}, {0, 80}, {900, 620});
  LangText(dialog::Text(panel, "title", {0, 210}, {800, 110}, 80, dialog::kGold), LangID::prepare_title);
  eng::Widget& desc = dialog::Text(panel, "desc", {0, -40}, {780, 360}, 50);
  desc.label->wrap = true;
  LangText(desc, LangID::prepare_desc);
  LangText(dialog::Text(root, "tap", {0, -330}, {800, 90}, 56), LangID::prepare_tap);

  animator = &root.AddAnimator(_world.tweens);
  animator->AddClip("FadeIn", dialog::PopClip(true, kFade, "OnFadeInDone"));
  animator->AddClip("FadeOut", dialog::PopClip(false, kFade * 0.8f, "OnFadeOutDone"));
  animator->SetEntry("FadeIn");
  animator->On("OnFadeOutDone", [this] { OnFadeOutDone(); });
}

bool PrepareLayer::IsOpen() const { return Root().ActiveSelf(); }

bool PrepareLayer::Show(Callback handler) {
  if (IsOpen()) {
    Logger::LogError("PrepareLayer.Show refused: the layer is up");
    return false;
  }
  callback = std::move(handler);
  tapped = false;
  Root().SetActive(true);  // plays the fade-in
  return true;
}

void PrepareLayer::OnTapUp() {
  // Taps can still arrive while the fade-out plays. The flag lets the first one through and is
  // cleared by the next Show.
  if (tapped) return;
  tapped = true;
  animator->SetTrigger("FadeOut");
  if (callback) {
    // The member is emptied before the call, so the handler cannot run a second time. The root is
    // still active at this point, so a Show made from inside the handler is refused.
    const Callback handler = std::exchange(callback, nullptr);
    handler();
  }
}

void PrepareLayer::OnFadeOutDone() { Root().SetActive(false); }
