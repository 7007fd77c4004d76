#include "ui/dialog_kit.h"

#include "ui/debug_switch.h"
#include "engine/ease.h"
#include "engine/widget.h"
#include "ads/ads_helper.h"

namespace dialog {

const char* Name(State s) {
  switch (s) {
    case State::Closed: return "Closed";
    case State::Opening: return "Opening";
    case State::Waiting: return "Waiting";
    case State::Answered: return "Answered";
    case State::Next: return "Next";
    case State::Closing: return "Closing";
  }
  return "?";
}

// The material changes only together with the flag, so a repeated call costs nothing. A widget
// without a button is left alone.
void SetButtonState(eng::Widget& button, bool interactable) {
  if (!button.button || button.button->interactable == interactable) return;
  button.button->interactable = interactable;
  if (button.image) button.image->material = interactable ? "" : kGrayMat;
}

bool RewardReady(AdsHelper& ads) { return DebugSwitchOn(TestID::AdsOff) || ads.isRewardReady(); }

bool VideosOffered(AdsHelper& ads) { return DebugSwitchOn(TestID::AdsOff) || ads.hasNetwork(); }

void AskForVideo(AdsHelper& ads) {
  if (!RewardReady(ads)) ads.requestRewardBasedVideo();
}

eng::Widget& Dialog(eng::Widget& parent, const std::string& name) {
  eng::Widget& root = parent.CreateChild(name);
  root.Stretch();
  Backdrop(root);
  root.SetActive(false);
  return root;
}

eng::Widget& Backdrop(eng::Widget& dialog) {
  eng::Widget& bg = dialog.CreateChild("bg");
  bg.Stretch();
  bg.AddImage().color = {0.02f, 0.02f, 0.08f, 0.66f};
  return bg;
}

eng::Widget& Panel(eng::Widget& dialog, glm::vec2 size) {
  eng::Widget& panel = dialog.CreateChild("panel");
  panel.Place({0.5f, 0.5f}, {0, 0}, size);
  panel.AddImage({"panel", size}).color = kPanel;
  // A lighter inner field leaves a frame round the edge.
  eng::Widget& inner = panel.CreateChild("inner");
  inner.Stretch();
  // The field is inset by 14 on each side, hence 28 off the image size: an 860 wide panel gets an
  // 832 wide field.
  inner.SetOffsets({14, 14}, {-14, -14});
  inner.AddImage({"panel", size - glm::vec2(28)}).color = kPanelInner;
  inner.raycastTarget = false;
  return panel;
}

eng::Widget& Picture(eng::Widget& parent, const std::string& name, const std::string& sprite, glm::vec2 position,
                     glm::vec2 size) {
  eng::Widget& w = parent.CreateChild(name);
  w.Place({0.5f, 0.5f}, position, size);
  w.AddImage({sprite, size});
  w.raycastTarget = false;
  return w;
}

eng::Widget& Text(eng::Widget& parent, const std::string& name, glm::vec2 position, glm::vec2 size, float fontSize,
                  eng::Color color) {
  eng::Widget& w = parent.CreateChild(name);
  w.Place({0.5f, 0.5f}, position, size);
  eng::Label& label = w.AddLabel();
  label.fontSize = fontSize;
  label.color = color;
  label.outline = true;
  return w;
}

eng::Widget& Button(eng::Widget& parent, const std::string& name, const std::string& sprite, glm::vec2 position,
                    glm::vec2 size) {
  eng::Widget& b = parent.CreateChild(name);
  b.Place({0.5f, 0.5f}, position, size);
  b.AddImage({sprite, size});
  b.AddButton();
  return b;
}

namespace {
eng::Widget* backdropOf(eng::Widget& w) { return w.Find("bg"); }
}  // namespace

eng::AnimClip PopClip(bool in, float duration, std::string endHandler) {
  eng::AnimClip clip;
  clip.duration = duration;
  clip.apply = [in](eng::Widget& w, float t) {
    // Opening scales from 0.85 to 1, and OutBack overshoots 1 slightly before settling. Closing
    // shrinks from 1 to 0.88: halfway, InQuad gives 0.25, so the scale is 0.97 and the alpha 0.75.
    const float k = in ? eng::Evaluate(eng::Ease::OutBack, t) : eng::Evaluate(eng::Ease::InQuad, t);
    const float a = in ? eng::Evaluate(eng::Ease::OutQuad, t) : 1 - eng::Evaluate(eng::Ease::InQuad, t);
    const float s = in ? 0.85f + 0.15f * k : 1 - 0.12f * k;
    w.alpha = a;
    w.scale = glm::vec2(s);
    w.shift = {0, 0};  // a page slide cut short by a fade ends here
    // The backdrop keeps covering the screen: undo the dialog's zoom on it.
    if (eng::Widget* bg = backdropOf(w)) {
      // The child inherits the root's scale, so the two multiply to 1. The scale stays at 0.85 or
      // more, so the division is sound.
      bg->scale = glm::vec2(1 / s);
      bg->shift = {0, 0};
    }
  };
  clip.events.push_back({duration, std::move(endHandler)});
  return clip;
}

eng::AnimClip NextClip(float duration, std::string outHandler, std::string inHandler) {
  constexpr float kTravel = 1300;  // beyond the screen's edge
  eng::AnimClip clip;
  clip.duration = duration;
  clip.apply = [](eng::Widget& w, float t) {
    // Each half runs its own ease. At t = 0.25 the content is at -325, just before 0.5 it nears
    // -1300, and at 0.5 it jumps to +1300, then returns to 0. The jump is out of sight, which is
    // why the content is swapped at half time.
    const float x = t < 0.5f ? -kTravel * eng::Evaluate(eng::Ease::InQuad, t * 2)
                             : kTravel * (1 - eng::Evaluate(eng::Ease::OutQuad, (t - 0.5f) * 2));
    w.shift.x = x;
    if (eng::Widget* bg = backdropOf(w)) bg->shift.x = -x;
  };
  clip.events.push_back({duration / 2, std::move(outHandler)});
  clip.events.push_back({duration, std::move(inHandler)});
  return clip;
}

}  // namespace dialog
