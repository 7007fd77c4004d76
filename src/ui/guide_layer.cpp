#include "ui/guide_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/node.h"
#include "engine/widget.h"
#include "engine/world.h"
#include "ground/logger.h"
#include "play/line_aiming.h"
#include "rules/xm_utils.h"
#include "lang/lang_utils.h"
#include "ui/dialog_kit.h"
#include "ui/lang_text.h"

namespace {
// The HUD's bars, top and bottom (UI units): the dimming covers them, the game area
// between them is where the step's shot is aimed.
constexpr float kTopBand = 200;
constexpr float kBottomBand = 260;
constexpr glm::vec2 kPanelSize{1000, 300};
constexpr float kPanelGap = 30;  // between the red line and the panel's top
// Far enough past the root's edges to cover any unsafe margin.
constexpr float kOvershoot = 1200;
constexpr eng::Color kDim{0.0f, 0.0f, 0.04f, 0.62f};
// The hand's picture, in cells on the wall: it keeps its size beside the blocks whatever
// the screen's layout.
constexpr float kHandCells = 1.85f;
constexpr float kHandSize = 190;  // before the first placing
// The target's frame: bright while the hand shows the move, quiet while the player aims.
constexpr eng::Color kFrameBright{1.0f, 0.86f, 0.25f, 1};
constexpr eng::Color kFrameQuiet{1.0f, 0.86f, 0.25f, 0.5f};
}  // namespace

eng::Widget& GuideLayer::withBackdrop(eng::Widget& root) {
  root.Stretch();
  if (!root.Find("bg")) {
    // Invisible: it only catches the touches the filter gives it.
    eng::Widget& bg = root.CreateChild("bg");
    bg.Stretch();
    bg.AddImage().color = {0, 0, 0, 0};
    bg.raycastTarget = true;
  }
  root.SetActive(false);
  return root;
}

GuideLayer::GuideLayer(eng::World& world, eng::Widget& root, float designWidth, const eng::Canvas& canvas,
                       GuideScene scene)
    : Layer(world, withBackdrop(root), designWidth), canvas(canvas), scene(scene) {
  _due = !scene.lesson.Guided();
  build();
  _update = world.OnUpdate.Subscribe([this](float, float unscaled) { place(unscaled); });
}

GuideLayer::~GuideLayer() = default;

void GuideLayer::build() {
  eng::Widget& root = Root();
  root.Find("bg")->hitFilter = [this](glm::vec2 sp) { return CatchesTouch(sp); };

  touchArea = &root.CreateChild("touch_area");
  touchArea->Stretch();
  touchArea->SetOffsets({0, kBottomBand}, {0, -kTopBand});

  mask = &root.CreateChild("mask");
  mask->Stretch();
  eng::Widget& top = mask->CreateChild("top");
  top.SetAnchors({0, 1}, {1, 1});
  top.SetOffsets({-kOvershoot, -kTopBand}, {kOvershoot, kOvershoot});
  top.AddImage().color = kDim;
  top.raycastTarget = false;
  eng::Widget& bottom = mask->CreateChild("bottom");
  bottom.SetAnchors({0, 0}, {1, 0});
  bottom.SetOffsets({-kOvershoot, -kOvershoot}, {kOvershoot, kBottomBand});
  bottom.AddImage().color = kDim;
  bottom.raycastTarget = false;

  // The step's text on a dark panel over the empty upper rows of the tutorial's wall.
  eng::Widget& panel = root.CreateChild("text_panel");
  textPanel = &panel;
  panel.Place({0.5f, 1}, {0, -kTopBand - 190}, kPanelSize);
  panel.AddImage({"panel", kPanelSize}).color = {0.06f, 0.05f, 0.16f, 0.82f};
  panel.raycastTarget = false;
  text = &dialog::Text(panel, "text", {0, 0}, {940, 270}, 54);
  text->label->wrap = true;
  text->label->lineSpacing = 1.25f;
  for (const LangID step : {LangID::guide_step_1, LangID::guide_step_2, LangID::guide_step_3, LangID::guide_step_4})
    text->label->alsoShows += LangUtils::localizedText(step);

  guideNode = &root.CreateChild("guide");
  guideNode->Stretch();
  frame = &dialog::Picture(*guideNode, "frame", "frame", {0, 0}, {120, 120});
  frame->image->color = kFrameBright;
  hand = &dialog::Picture(*guideNode, "hand", "hand", {0, 0}, {kHandSize, kHandSize});
  // The fingertip (top middle of the picture) is the point that moves.
  hand->pivot = {0.44f, 0.95f};

  animator = &root.AddAnimator(_world.tweens);
  animator->AddClip("FadeIn", eng::FadeClip(0, 1, kFade, "OnAnimFadeInDone"));
  animator->AddClip("FadeOut", eng::FadeClip(1, 0, kFade, "OnAnimFadeOutDone"));
  animator->On("OnAnimFadeInDone", [this] { OnAnimFadeInDone(); });
  animator->On("OnAnimFadeOutDone", [this] { OnAnimFadeOutDone(); });
  guideNode->SetActive(true);
}

bool GuideLayer::hasGuide() const { return _due && !scene.lesson.Guided(); }

void GuideLayer::Show() {
  steps.Reset();
  canTouch = false;
  Next();
  Root().alpha = 0;
  Root().SetActive(true);
  mask->SetActive(true);
  guideNode->SetActive(true);
  animator->SetTrigger("FadeIn");
  aim();
}

void GuideLayer::Next() {
  if (steps.GuideDone()) return;
  if (const auto id = steps.Next()) {
    LangText(*text, *id);
    return;
  }
  // The tutorial is over: the record says so at once, and it never shows again.
  _due = false;
  scene.lesson.LessonDone();
  Hide();
}

void GuideLayer::OnAimStart() {
  if (steps.GuideDone()) return;
  // One aim on the wall: the player's. The hand and its arc stop; the frame stays, quiet.
  playerAiming = true;
  scene.lineAiming.Hide();
}

void GuideLayer::OnAimCancel() {
  if (steps.GuideDone()) return;
  // The step shown afresh, the aim back on its first cell, where the hand starts.
  playerAiming = false;
  aim();
}

void GuideLayer::OnFire() {
  playerAiming = false;
  if (steps.GuideDone()) return;
  // Only the hints go: the backdrop keeps catching touches outside the game area for
  // the whole flight, so no HUD button can change the fixed sequence meanwhile.
  mask->SetActive(false);
  scene.lineAiming.Hide();
  guideNode->SetActive(false);
}

void GuideLayer::OnFireReach() {
  if (steps.GuideDone()) return;
  mask->SetActive(true);
  aim();
  guideNode->SetActive(true);
}

void GuideLayer::aim() {
  const int from = target1(), to = target2();
  // Outside the steps there is no cell pair; the marker must not be sent below the wall.
  if (from < 0 || to < 0) {
    scene.lineAiming.Hide();
    return;
  }
  scene.lineAiming.Aiming(from, to);
}

void GuideLayer::Hide() { animator->SetTrigger("FadeOut"); }

void GuideLayer::OnAnimFadeInDone() { canTouch = true; }

void GuideLayer::OnAnimFadeOutDone() {
  guideNode->SetActive(false);
  Root().SetActive(false);
}

bool GuideLayer::CatchesTouch(glm::vec2 sp) const {
  // Nothing reaches the game while the layer fades in.
  if (!canTouch) return true;
  return !canvas.ScreenRect(*touchArea).Contains(sp);
}

glm::vec2 GuideLayer::cellOnLayer(int index) const {
  const Vector2Int c = XMUtils::index2ColRow(index);
  return wallOnLayer({CellCenterX(c.x), CellCenterY(c.y), 0});
}

void GuideLayer::placePanel() {
  const float ppu = canvas.PixelsPerUnit();
  if (ppu <= 0) return;
  const float halfHeight = canvas.ScreenRect(Root()).Size().y / ppu / 2;
  const float underBand = halfHeight - kTopBand - 40;
  const float wallTop = CellCenterY(Def::GRID_HEIGHT - 1) + Def::CELL_SIZE / 2;
  const float underLine = wallOnLayer({0, wallTop, 0}).y - kPanelGap;
  textPanel->Place({0.5f, 0.5f}, {0, std::min(underBand, underLine) - kPanelSize.y / 2}, kPanelSize);
}

glm::vec2 GuideLayer::wallOnLayer(glm::vec3 local) const {
  const glm::vec3 world = scene.wallTrans.TransformPoint(local);
  const glm::vec3 px = scene.camera.WorldToScreen(world, canvas.ScreenSize());
  const eng::Rect root = canvas.ScreenRect(Root());
  const float ppu = canvas.PixelsPerUnit();
  return ppu > 0 ? (glm::vec2(px) - root.Center()) / ppu : glm::vec2(0);
}

float GuideLayer::cellWidthAt(int index) const {
  const int neighbour = XMUtils::index2ColRow(index).x < 5 ? index + 1 : index - 1;
  return glm::length(cellOnLayer(neighbour) - cellOnLayer(index));
}

glm::vec2 GuideLayer::fingertipAt(int index) const {
  const float cell = cellWidthAt(index);
  return cellOnLayer(index) + glm::vec2(cell * 0.22f, -cell * 0.5f);
}

std::optional<GuideLayer::HandPath> GuideLayer::Hand() const {
  const int from = target1(), to = target2();
  const float ppu = canvas.PixelsPerUnit();
  if (from < 0 || to < 0 || ppu <= 0) return std::nullopt;
  const glm::vec2 centre = canvas.ScreenRect(Root()).Center();
  return HandPath{centre + fingertipAt(from) * ppu, centre + fingertipAt(to) * ppu};
}

void GuideLayer::place(float dt) {
  if (!Root().ActiveSelf() || !guideNode->ActiveSelf()) return;
  placePanel();
  const int from = target1(), to = target2();
  if (from < 0 || to < 0) {
    hand->SetActive(false);
    frame->SetActive(false);
    return;
  }
  frame->SetActive(true);
  const float cell = cellWidthAt(to);
  // While the player aims, theirs is the one bright mark: the frame stands still, quiet.
  pulse = playerAiming ? 0 : std::fmod(pulse + dt, 1.0f);
  const float grow = 1.0f + 0.08f * std::sin(pulse * 6.2831853f);
  frame->image->color = playerAiming ? kFrameQuiet : kFrameBright;
  frame->Place({0.5f, 0.5f}, cellOnLayer(to), glm::vec2(cell * 1.18f * grow));
  hand->SetActive(!playerAiming);
  if (playerAiming) return;
  // The hand drags along with the arc's sweep and rests with it. Its fingertip moves
  // exactly as far as the aim must, so a finger that follows it aims where it shows.
  const glm::vec2 a = fingertipAt(from), b = fingertipAt(to);
  const float t = std::clamp(scene.lineAiming.TimeUsed(), 0.0f, 1.0f);
  hand->Place({0.5f, 0.5f}, a + (b - a) * t, glm::vec2(cell * kHandCells));
}
