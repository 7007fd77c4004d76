/*
 * Checks the UI layer by building small widget trees and comparing computed rectangles, hit
 * targets, clicks and animation handlers. Layout is given in units and turned into screen pixels
 * by the canvas, and pointer input is given in pixels. Only the animator test needs a world,
 * because clips advance through its tweens; the canvas tests call the canvas directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/canvas.h"
#include "engine/world.h"

namespace {

using eng::Widget;

TEST(Canvas, MatchesTheReferenceWidth) {
  eng::Canvas canvas;
  canvas.SetScreenSize({540, 1170});
  // 540 pixels for a reference width of 1080 units give 0.5; the height follows as 1170 / 0.5 =
  // 2340 units.
  EXPECT_FLOAT_EQ(canvas.PixelsPerUnit(), 0.5f);
  EXPECT_EQ(canvas.SizeInUnits(), glm::vec2(1080, 2340));

  Widget& bar = canvas.Root().CreateChild("bar");
  // Both anchors lie on the top edge, so the offsets count from there: left 20 * 0.5 = 10, right
  // 540 - 10 = 530, bottom 1170 - 200 * 0.5 = 1070.
  bar.SetAnchors({0, 1}, {1, 1});
  bar.SetOffsets({20, -200}, {-20, 0});  // top strip, 20 units in from the sides
  const eng::Rect r = canvas.ScreenRect(bar);
  EXPECT_EQ(r.min, glm::vec2(10, 1070));
  EXPECT_EQ(r.max, glm::vec2(530, 1170));

  Widget& icon = bar.CreateChild("icon");
  // Anchored at the middle of the bar's left edge and moved 100 units, which is 50 pixels. The
  // side is 80 units * 0.5 scale * 0.5 pixels per unit = 20 pixels.
  icon.Place({0, 0.5f}, {100, 0}, {80, 80});
  icon.scale = glm::vec2(0.5f);  // about its centre
  const eng::Rect i = canvas.ScreenRect(icon);
  EXPECT_EQ(i.Center(), glm::vec2(10 + 50, 1120));
  EXPECT_EQ(i.Size(), glm::vec2(20, 20));

  bar.scale = glm::vec2(2, 1);
  // Starts at zero so that the check fails if the visit never reaches the icon.
  glm::vec2 iconScale{0};
  canvas.VisitItems([&](const eng::Canvas::Item& item) {
    if (&item.widget == &icon) iconScale = item.scale;
  });
  // Scales multiply down the tree per axis: (2, 1) * (0.5, 0.5).
  EXPECT_EQ(iconScale, glm::vec2(1, 0.5f));
}

TEST(Canvas, NativeSizeKeepsThePivotInPlace) {
  eng::Canvas canvas;  // 1080 x 1920 pixels: one unit per pixel
  Widget& pic = canvas.Root().CreateChild("pic");
  pic.Place({0.5f, 0.5f}, {10, 20}, {100, 100});
  pic.AddImage({"block_512", {60, 80}});
  pic.SetNativeSize();
  const eng::Rect r = canvas.ScreenRect(pic);
  // The centre stays at 540 + 10 and 960 + 20 while the size becomes that of the image.
  EXPECT_EQ(r.Center(), glm::vec2(550, 980));
  EXPECT_EQ(r.Size(), glm::vec2(60, 80));
}

TEST(Canvas, HitTestTakesTheTopmostActiveTargetAndHonoursFilters) {
  eng::Canvas canvas;
  Widget& back = canvas.Root().CreateChild("back");
  back.Stretch();
  back.AddImage();
  Widget& mask = canvas.Root().CreateChild("mask");
  mask.Stretch();
  mask.AddImage();
  // A hole in the mask lets touches through to the game.
  mask.hitFilter = [](glm::vec2 p) { return !(p.x > 400 && p.x < 600 && p.y > 400 && p.y < 600); };
  Widget& label = canvas.Root().CreateChild("label");
  label.Stretch();
  label.AddLabel("not a target");

  // Later siblings lie on top. The label is the last one but is no target, so the mask is hit.
  EXPECT_EQ(canvas.HitTest({100, 100}), &mask);
  EXPECT_EQ(canvas.HitTest({500, 500}), &back);
  back.SetActive(false);
  EXPECT_EQ(canvas.HitTest({500, 500}), nullptr);
  mask.SetActive(false);
  EXPECT_FALSE(canvas.IsOverUi({100, 100}));
}

TEST(Canvas, ButtonClicksOnReleaseOverItselfWhenInteractable) {
  eng::Canvas canvas;
  Widget& w = canvas.Root().CreateChild("btn");
  w.Place({0.5f, 0.5f}, {0, 0}, {200, 100});
  w.AddImage();
  int clicks = 0;
  auto sub = w.AddButton().OnClick.Subscribe([&] { ++clicks; });
  Widget& caption = w.CreateChild("caption");
  caption.Stretch();
  caption.AddImage();  // a picture on the button still presses it

  // Of the three presses below only the first counts: the second is released elsewhere and the
  // third meets a disabled button.
  const glm::vec2 centre{540, 960}, outside{10, 10};
  canvas.PointerDown(centre);
  canvas.PointerUp(centre);
  canvas.PointerDown(centre);
  canvas.PointerUp(outside);
  w.button->interactable = false;
  canvas.PointerDown(centre);
  canvas.PointerUp(centre);
  EXPECT_EQ(clicks, 1);
}

TEST(Animator, PlaysTheEntryClipOnActivationOnUnscaledTime) {
  eng::World world;
  eng::Canvas canvas;
  Widget& dlg = canvas.Root().CreateChild("dlg");
  // Switched off first, so that the later activation is what starts the entry clip.
  dlg.SetActive(false);
  std::vector<std::string> ends;
  auto& anim = dlg.AddAnimator(world.tweens);
  anim.AddClip("FadeIn", eng::FadeClip(0, 1, 0.2f, "OnAnimFadeInDone"));
  anim.AddClip("fadeOut", eng::FadeClip(1, 0, 0.2f, "OnAnimFadeOutDone"));
  anim.AddClip("Next", eng::NextClip(0.4f, 300, "OnAnimNextOutDone", "OnAnimNextDone"));
  anim.SetEntry("FadeIn");
  for (std::string h : {"OnAnimFadeInDone", "OnAnimFadeOutDone", "OnAnimNextOutDone", "OnAnimNextDone"})
    anim.On(h, [&ends, h] { ends.push_back(h); });

  world.clock.SetTimeScale(0);  // dialogs play while the game is paused
  dlg.SetActive(true);
  // Already true before any frame: activation applies the clip's first value at once, so the
  // dialog does not flash at full opacity.
  EXPECT_FLOAT_EQ(dlg.alpha, 0);
  world.Run(0.2f, 0.02f);
  EXPECT_EQ(ends, std::vector<std::string>{"OnAnimFadeInDone"});
  EXPECT_FLOAT_EQ(dlg.alpha, 1);

  // This clip reports twice, halfway at 0.2 s and at its end at 0.4 s.
  anim.SetTrigger("Next");
  world.Run(0.2f, 0.02f);
  EXPECT_EQ(ends.back(), "OnAnimNextOutDone");
  world.Run(0.2f, 0.02f);
  EXPECT_EQ(ends.back(), "OnAnimNextDone");

  // Cut short by the next trigger: the first clip's handler never runs.
  anim.SetTrigger("fadeOut");
  world.Run(0.1f, 0.02f);
  anim.SetTrigger("FadeIn");
  // Long enough for the new clip to finish and for the cut one to have reported, had it still been
  // running.
  world.Run(0.3f, 0.02f);
  EXPECT_EQ(ends, (std::vector<std::string>{"OnAnimFadeInDone", "OnAnimNextOutDone", "OnAnimNextDone",
                                            "OnAnimFadeInDone"}));
  anim.SetTrigger("NoSuchClip");  // logged, nothing else
  EXPECT_FALSE(anim.Playing());
}

}  // namespace
