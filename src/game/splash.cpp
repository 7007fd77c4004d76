/*
 * Builds the start-up picture as one widget tree: a stretched backdrop that holds the logo group
 * and the message line. The returned struct only points into that tree, so its pointers are good
 * only while those widgets exist.
 */
#include "game/splash.h"

#include "engine/widget.h"
#include "rules/def.h"

namespace {

eng::Color toColor(const RGBA& c) { return {c.r, c.g, c.b, c.a}; }

// One logo tile in the look of a block of `type`: body colour, label colour and text.
void tile(eng::Widget& parent, int type, glm::vec2 at) {
  constexpr float kSize = 230;
  const BlockColor* look = Def::FindBlockColor(type);
  eng::Widget& t = parent.CreateChild("tile" + std::to_string(type));
  t.Place({0.5f, 0.5f}, at, {kSize, kSize});
  // A type with no block colour still gets a tile: white, with an empty label and no outline.
  t.AddImage({"panel", {kSize, kSize}}).color = look ? toColor(look->color) : eng::Color(1);
  eng::Label& l = t.AddLabel(look ? look->name : "");
  l.fontSize = 110;
  l.color = look ? toColor(look->labelColor) : eng::Color(0, 0, 0, 1);
  l.outline = look && look->outline;
}

}  // namespace

Splash BuildSplash(eng::Widget& root) {
  Splash s;
  eng::Widget& bg = root.CreateChild("splash");
  bg.Stretch();
  bg.AddImage().color = {0.09f, 0.11f, 0.2f, 1};
  s.backdrop = &bg;

  eng::Widget& content = bg.CreateChild("logo");
  content.Stretch();
  // Zero alpha keeps the logo from flashing at full strength when it is switched on just before
  // the fade-in starts.
  content.alpha = 0;
  content.SetActive(false);
  constexpr float kStep = 125;  // half a tile and a gap
  // Centres lie 250 apart, which leaves 20 between tiles of 230; the square is centred 200 above
  // the middle.
  tile(content, 0, {-kStep, 200 + kStep});
  tile(content, 1, {kStep, 200 + kStep});
  tile(content, 2, {-kStep, 200 - kStep});
  tile(content, 3, {kStep, 200 - kStep});
  s.content = &content;

  eng::Widget& line = bg.CreateChild("message");
  line.Place({0.5f, 0.5f}, {0, -300}, {960, 260});
  eng::Label& msg = line.AddLabel();
  msg.fontSize = 48;
  msg.wrap = true;
  msg.color = {1, 0.55f, 0.5f, 1};
  s.message = &msg;
  return s;
}
