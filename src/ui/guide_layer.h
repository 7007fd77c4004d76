#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "engine/event.h"
#include "play/guide.h"
#include "play/guide_steps.h"
#include "play/lesson_record.h"
#include "ui/layer.h"

namespace eng {
class Animator;
class Canvas;
struct Camera;
class Node;
class Widget;
class World;
}  // namespace eng
class LineAiming;

// What the tutorial shows in the 3D scene, borrowed from the game screen: the looping
// demonstration arc, the wall's frame (where the cells are) and the camera; and the
// record's lesson flag, which the tutorial reads and sets at its end.
struct GuideScene {
  LineAiming& lineAiming;
  const eng::Node& wallTrans;
  const eng::Camera& camera;
  ILessonRecord& lesson;
};

// The first game's tutorial: four steps that teach aiming, merging and bricks, each
// with its text, a dimmed screen outside the game area and a demonstration arc with a
// hand from one cell to the cell that must be hit. While it runs, touches outside the
// game area are caught here, so nothing but the step's shot can change the game.
//
// Widgets: GuideLayer/bg (catches touches), GuideLayer/mask/top|bottom (the dimming),
// GuideLayer/touch_area, GuideLayer/guide/hand|frame, GuideLayer/text_panel/text.
class GuideLayer final : public Layer, public IGuide {
 public:
  static constexpr const char* kName = "GuideLayer";
  static constexpr float kFade = 0.35f;

  // `root` is the layer's (inactive) widget under the HUD; the layer owns it.
  GuideLayer(eng::World& world, eng::Widget& root, float designWidth, const eng::Canvas& canvas, GuideScene scene);
  ~GuideLayer() override;

  // IGuide
  bool hasGuide() const override;
  int fire1() const override { return steps.fire1(); }
  int fire2() const override { return steps.fire2(); }
  int fire3() const override { return steps.fire3(); }
  int target2() const override { return steps.target2(); }
  int getFillType(int col) const override { return steps.getFillType(col); }
  void OnAimStart() override;
  void OnAimCancel() override;
  void OnFire() override;
  void OnFireReach() override;
  void Next() override;

  int target1() const { return steps.target1(); }
  static const std::vector<int>& Level() { return GuideSteps::Level(); }

  // Starts the tutorial at step 1 (the HUD's entrance calls it).
  void Show();
  // Fades the layer out.
  void Hide();
  void OnAnimFadeInDone();
  void OnAnimFadeOutDone();
  // Whether the layer takes a touch at this screen point (pixels).
  bool CatchesTouch(glm::vec2 sp) const;

  // The fingertip's drag of the step, from its start to its rest, in screen pixels from
  // the bottom left; none outside the steps or before the screen has a size.
  struct HandPath {
    glm::vec2 from, to;
  };
  std::optional<HandPath> Hand() const;
  // The player is aiming: the demonstration is stopped and the target's frame is quiet.
  bool PlayerAiming() const { return playerAiming; }

  int StepIndex() const { return steps.StepIndex(); }
  bool GuideDone() const { return steps.GuideDone(); }
  bool CanTouch() const { return canTouch; }
  eng::Widget& Mask() const { return *mask; }
  eng::Widget& TouchArea() const { return *touchArea; }
  eng::Widget& GuideNode() const { return *guideNode; }
  eng::Widget& Text() const { return *text; }

 private:
  static eng::Widget& withBackdrop(eng::Widget& root);
  void build();
  // Shows the step's arc, or hides it when the step has no cells.
  void aim();
  // Per frame: the hand follows the arc's sweep, the frame sits on the target cell.
  void place(float dt);
  glm::vec2 cellOnLayer(int index) const;
  // One cell's width on the layer, near cell `index`.
  float cellWidthAt(int index) const;
  // Where the hand's fingertip rests beside a cell's centre (layer units): on the cell's
  // lower edge, so the hand lies below the cell and never covers its number.
  glm::vec2 fingertipAt(int index) const;
  // A point of the wall's frame on the layer (UI units from its centre).
  glm::vec2 wallOnLayer(glm::vec3 local) const;
  // The text panel under the wall's top edge (the red line), wherever the screen's shape
  // puts it, and never higher than under the top band.
  void placePanel();

  const eng::Canvas& canvas;
  GuideScene scene;
  GuideSteps steps;
  eng::Widget* mask = nullptr;
  eng::Widget* touchArea = nullptr;
  eng::Widget* guideNode = nullptr;
  eng::Widget* hand = nullptr;
  eng::Widget* frame = nullptr;
  eng::Widget* text = nullptr;
  eng::Widget* textPanel = nullptr;
  eng::Animator* animator = nullptr;
  bool canTouch = false;
  bool playerAiming = false;
  // Whether this game is the tutorial: decided when the game screen is built, so a
  // record reset in the middle of an ordinary game does not turn it into one.
  bool _due = false;
  float pulse = 0;
  eng::Subscription _update;
};
