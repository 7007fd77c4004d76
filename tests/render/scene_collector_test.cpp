#include "render/scene_collector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas.h"

namespace {

const UiDraw* find(const std::vector<UiDraw>& items, UiDraw::Kind kind, const std::string& what) {
  for (const UiDraw& d : items)
    if (d.kind == kind && (kind == UiDraw::Kind::Label ? d.text : d.picture) == what) return &d;
  return nullptr;
}

}  // namespace

// A closed dialog is drawn by nothing, but a screen's load makes ready what it will show:
// its labels (an empty one that will count too), what they may show later, and each
// picture it may show, at the place where it shows once opened.
TEST(CollectUiAhead, TakesHiddenWidgetsWithWhatTheyMayShowWhereTheyWillShow) {
  eng::Canvas canvas;
  canvas.SetScreenSize({540, 960});
  eng::Widget& score = canvas.Root().CreateChild("score");
  score.Place({0.5f, 1}, {0, -100}, {300, 100});
  score.AddLabel("120").alsoShows = "0123456789";

  eng::Widget& dialog = canvas.Root().CreateChild("dialog");
  dialog.Stretch();
  eng::Widget& title = dialog.CreateChild("title");
  title.Place({0.5f, 0.5f}, {0, 300}, {800, 100});
  title.AddLabel("Your merge").alsoShows = "Question block";
  title.label->fontSize = 66;
  title.label->outline = true;
  eng::Widget& count = dialog.CreateChild("count");
  count.Place({0.5f, 0.5f}, {0, 100}, {200, 100});
  count.AddLabel().alsoShows = "+0123456789";
  eng::Widget& picture = dialog.CreateChild("picture");
  picture.Place({0.5f, 0.5f}, {0, -200}, {270, 270});
  picture.AddImage({"block_7", {270, 270}}).alsoShows = {"block_8", "btn_green"};
  dialog.SetActive(false);

  DrawList shown;
  CollectUi(canvas, {540, 960}, shown);
  EXPECT_TRUE(find(shown.ui, UiDraw::Kind::Label, "120"));
  EXPECT_FALSE(find(shown.ui, UiDraw::Kind::Label, "Your merge"));

  std::vector<UiDraw> ahead;
  CollectUiAhead(canvas, {540, 960}, ahead);
  const UiDraw* hud = find(ahead, UiDraw::Kind::Label, "120");
  ASSERT_TRUE(hud);
  EXPECT_EQ(hud->alsoShows, "0123456789");
  const UiDraw* t = find(ahead, UiDraw::Kind::Label, "Your merge");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->alsoShows, "Question block");
  EXPECT_TRUE(t->outline);
  EXPECT_FLOAT_EQ(t->fontPx, 33);
  const UiDraw* empty = find(ahead, UiDraw::Kind::Label, "");
  ASSERT_TRUE(empty) << "a label that shows nothing yet but will";
  EXPECT_EQ(empty->alsoShows, "+0123456789");
  EXPECT_TRUE(find(ahead, UiDraw::Kind::Image, "block_7"));
  const UiDraw* other = find(ahead, UiDraw::Kind::Image, "block_8");
  ASSERT_TRUE(other);
  EXPECT_FALSE(find(ahead, UiDraw::Kind::Image, "btn_green")) << "drawn as a shape, never painted";

  // Where the opened dialog draws them.
  dialog.SetActive(true);
  DrawList opened;
  CollectUi(canvas, {540, 960}, opened);
  const UiDraw* drawnTitle = find(opened.ui, UiDraw::Kind::Label, "Your merge");
  const UiDraw* drawnPicture = find(opened.ui, UiDraw::Kind::Image, "block_7");
  ASSERT_TRUE(drawnTitle && drawnPicture);
  EXPECT_EQ(t->rect.x, drawnTitle->rect.x);
  EXPECT_EQ(t->rect.w, drawnTitle->rect.w);
  EXPECT_EQ(other->rect.y, drawnPicture->rect.y);
  EXPECT_EQ(other->rect.h, drawnPicture->rect.h);
}
