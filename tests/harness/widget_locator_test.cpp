#include "harness/widget_locator.h"

#include <gtest/gtest.h>

namespace {

// A 1080 x 1920 canvas on a 540 x 960 screen (2 units a pixel) with a dialog of two
// buttons, one disabled, and a hidden panel.
struct Ui {
  eng::Canvas canvas;
  Ui() {
    canvas.SetScreenSize({540, 960});
    eng::Widget& dlg = canvas.Root().CreateChild("Diag");
    dlg.Stretch();
    button(dlg, "ok", {-200, 0}, true).CreateChild("text").AddLabel("OK");
    button(dlg, "locked", {200, 0}, false).CreateChild("text").AddLabel("Locked");
    eng::Widget& hidden = canvas.Root().CreateChild("Hidden");
    button(hidden, "inside", {0, 0}, true);
    hidden.SetActive(false);
  }
  static eng::Widget& button(eng::Widget& parent, const char* name, glm::vec2 at, bool enabled) {
    eng::Widget& b = parent.CreateChild(name);
    b.Place({0.5f, 0.5f}, at, {300, 120});
    b.AddImage();
    b.AddButton().interactable = enabled;
    return b;
  }
};

}  // namespace

TEST(WidgetLocator, FindsTheCentreInScreenPixels) {
  Ui ui;
  for (const char* path : {"Diag/ok", "Diag/ok/text"}) {
    const ClickTarget t = LocateClickTarget(ui.canvas, path);
    ASSERT_TRUE(t.ok()) << path << ": " << t.error;
    EXPECT_FLOAT_EQ(t.centre.x, 270 - 100) << path;
    EXPECT_FLOAT_EQ(t.centre.y, 480) << path;
  }
}

TEST(WidgetLocator, RefusesWhatAFingerCouldNotPress) {
  Ui ui;
  // A sheet over the dialog takes the touches meant for it.
  eng::Widget& sheet = ui.canvas.Root().CreateChild("Sheet");
  sheet.Place({0.5f, 0.5f}, {-200, 0}, {100, 100});
  sheet.AddImage();
  const struct {
    const char* path;
    const char* why;
  } cases[] = {
      {"Diag/none", "no widget \"Diag/none\""},
      {"Hidden/inside", "is hidden"},
      {"Diag/locked", "is disabled"},
      {"Diag/locked/text", "is disabled"},  // the label of a disabled button
      {"Diag/ok", "is covered by \"Sheet\""},
  };
  for (const auto& c : cases) {
    const ClickTarget t = LocateClickTarget(ui.canvas, c.path);
    EXPECT_FALSE(t.ok()) << c.path;
    EXPECT_NE(t.error.find(c.why), std::string::npos) << c.path << ": " << t.error;
  }
}
