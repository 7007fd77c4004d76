#include "render/pictures.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string_view>

#include "render/paint.h"
#include "render/text_rasterizer.h"
#include "rules/def.h"
#include "wall/block.h"

namespace pictures {
namespace {

using glm::vec2;
using paint::rgb;
constexpr float S = float(kIconSize);

void coin(RgbaImage& img, vec2 c, float r) {
  paint::circle(img, c + vec2(0, r * 0.08f), r, rgb(120, 70, 0, 140));  // drop shadow
  paint::circle(img, c, r, rgb(196, 128, 8));
  paint::circle(img, c, r * 0.86f, rgb(255, 200, 40));
  paint::ring(img, c, r * 0.66f, r * 0.07f, rgb(214, 148, 10));
  paint::circle(img, c, r * 0.58f, rgb(255, 214, 70));
  // A star struck into the middle, so the coin reads even at a small size.
  std::vector<vec2> star;
  for (int i = 0; i < 10; ++i) {
    const float a = float(i) * 3.14159265f / 5.f - 3.14159265f / 2.f;
    const float rr = (i % 2 ? 0.22f : 0.48f) * r;
    star.push_back(c + vec2(std::cos(a), std::sin(a)) * rr);
  }
  paint::polygon(img, star, rgb(225, 150, 12));
  paint::circle(img, c + vec2(-r * 0.42f, -r * 0.42f), r * 0.13f, rgb(255, 255, 230, 200));
}

void bricks(RgbaImage& img, Rgba brick, Rgba mortar, int rows) {
  paint::roundRect(img, {0, 0}, {S, S}, 0, mortar);
  const float h = S / float(rows), gap = S * 0.035f;
  for (int r = 0; r < rows; ++r) {
    const float shift = (r % 2) ? S / 4 : 0;
    for (int k = -1; k < 3; ++k) {
      const vec2 lo(float(k) * S / 2 + shift + gap / 2, float(r) * h + gap / 2);
      const vec2 hi(lo.x + S / 2 - gap, lo.y + h - gap);
      paint::roundRect(img, lo, hi, gap, brick);
      paint::roundRect(img, lo, {hi.x, lo.y + h * 0.22f}, gap, paint::lerp(brick, rgb(255, 255, 255), 0.18f));
    }
  }
}

void stone(RgbaImage& img) {
  paint::roundRect(img, {0, 0}, {S, S}, 0, rgb(52, 54, 60));
  const float g = S * 0.04f;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      const vec2 lo(float(i) * S / 2 + g, float(j) * S / 2 + g), hi(lo.x + S / 2 - 2 * g, lo.y + S / 2 - 2 * g);
      paint::roundRect(img, lo, hi, S * 0.05f, rgb(150, 154, 164));
      paint::roundRect(img, lo + g, hi - g * 0.4f, S * 0.04f, rgb(120, 124, 134));
      paint::circle(img, (lo + hi) / 2.f, S * 0.035f, rgb(70, 72, 80));
    }
}

void bomb(RgbaImage& img, TextRasterizer& text) {
  const vec2 c(S * 0.47f, S * 0.55f);
  const float r = S * 0.36f;
  // Fuse, cap and spark first, so the body overlaps the fuse's root.
  paint::thickLine(img, c + vec2(r * 0.45f, -r * 0.8f), vec2(S * 0.84f, S * 0.12f), S * 0.05f, rgb(150, 100, 50));
  paint::roundRect(img, c + vec2(r * 0.2f, -r * 1.12f), c + vec2(r * 0.8f, -r * 0.62f), S * 0.02f, rgb(70, 70, 78));
  paint::circle(img, vec2(S * 0.85f, S * 0.11f), S * 0.08f, rgb(255, 140, 0, 200));
  paint::circle(img, vec2(S * 0.85f, S * 0.11f), S * 0.04f, rgb(255, 245, 160));
  paint::circle(img, c, r, rgb(22, 22, 26));
  paint::circle(img, c + vec2(-r * 0.4f, -r * 0.42f), r * 0.2f, rgb(120, 120, 130, 190));
  paint::roundRect(img, c + vec2(-r * 0.92f, -r * 0.26f), c + vec2(r * 0.92f, r * 0.36f), r * 0.1f,
                   rgb(230, 40, 30));
  paint::stampFit(img, text.Render("TNT", 120, 0, true), c + vec2(0, r * 0.05f), {r * 1.6f, r * 0.56f},
                  rgb(255, 255, 255));
}

// A thick double-headed arrow along x (vertical: rotated a quarter turn).
void arrow(RgbaImage& img, bool vertical, Rgba col) {
  const float t = S * 0.09f, head = S * 0.2f, len = S * 0.42f;
  std::vector<vec2> pts = {{-len, 0},          {-len + head, -head}, {-len + head, -t}, {len - head, -t},
                           {len - head, -head}, {len, 0},            {len - head, head}, {len - head, t},
                           {-len + head, t},   {-len + head, head}};
  auto place = [&](vec2 offset) {
    std::vector<vec2> out;
    for (vec2 p : pts) out.push_back(vec2(S / 2) + offset + (vertical ? vec2(p.y, p.x) : p));
    return out;
  };
  paint::polygon(img, place(vec2(S * 0.02f, S * 0.03f)), rgb(0, 0, 0, 150));
  paint::polygon(img, place(vec2(0)), col);
}

// A hand pointing up, fingertip at (0.44, 0.05) of the picture: dark outline, light fill.
void hand(RgbaImage& img) {
  auto shape = [&](float grow, Rgba col) {
    paint::thickLine(img, vec2(S * 0.44f, S * 0.13f), vec2(S * 0.44f, S * 0.56f), S * 0.15f + grow, col);
    paint::thickLine(img, vec2(S * 0.58f, S * 0.44f), vec2(S * 0.58f, S * 0.6f), S * 0.14f + grow, col);
    paint::thickLine(img, vec2(S * 0.71f, S * 0.5f), vec2(S * 0.71f, S * 0.64f), S * 0.13f + grow, col);
    paint::thickLine(img, vec2(S * 0.34f, S * 0.66f), vec2(S * 0.2f, S * 0.52f), S * 0.13f + grow, col);
    paint::roundRect(img, vec2(S * 0.33f, S * 0.47f) - grow / 2, vec2(S * 0.79f, S * 0.9f) + grow / 2,
                     S * 0.12f + grow / 2, col);
  };
  shape(S * 0.07f, rgb(30, 24, 40));
  shape(0, rgb(255, 244, 228));
  paint::roundRect(img, vec2(S * 0.36f, S * 0.08f), vec2(S * 0.52f, S * 0.16f), S * 0.04f, rgb(255, 214, 190));
}

// A square outline with round corners, for marking a cell.
void frame(RgbaImage& img) {
  const float a = S * 0.08f, b = S * 0.92f, w = S * 0.08f;
  paint::thickLine(img, vec2(a, a), vec2(b, a), w, rgb(255, 255, 255));
  paint::thickLine(img, vec2(b, a), vec2(b, b), w, rgb(255, 255, 255));
  paint::thickLine(img, vec2(b, b), vec2(a, b), w, rgb(255, 255, 255));
  paint::thickLine(img, vec2(a, b), vec2(a, a), w, rgb(255, 255, 255));
}

}  // namespace

RgbaImage KindIcon(const std::string& picture, TextRasterizer& text) {
  RgbaImage img(kIconSize, kIconSize, {255, 255, 255, 0});
  if (picture == "coin") {
    coin(img, vec2(S / 2), S * 0.38f);
  } else if (picture == "question") {
    paint::circle(img, vec2(S / 2), S * 0.4f, rgb(255, 255, 255, 40));
    paint::stampFit(img, text.Render("?", 160, 6, true), vec2(S / 2, S * 0.52f), vec2(S * 0.8f), rgb(255, 236, 110));
  } else if (picture == "brick") {
    bricks(img, rgb(186, 82, 46), rgb(60, 34, 26), 4);
  } else if (picture == "bomb") {
    bomb(img, text);
  } else if (picture == "horizontal") {
    arrow(img, false, rgb(90, 220, 255));
  } else if (picture == "vertical") {
    arrow(img, true, rgb(90, 220, 255));
  } else if (picture == "real_brick") {
    stone(img);
  } else if (picture == "double") {
    paint::circle(img, vec2(S / 2), S * 0.4f, rgb(255, 196, 40, 60));
    paint::stampFit(img, text.Render("x2", 140, 6, true), vec2(S / 2, S * 0.5f), vec2(S * 0.78f), rgb(255, 206, 60));
  } else {
    return {};
  }
  return img;
}

RgbaImage LineDot() {
  RgbaImage img(64, 64, {255, 255, 255, 0});
  paint::circle(img, vec2(32), 20, rgb(255, 255, 255));
  return img;
}

namespace {

// "block_7", "block_10003": the block of that type as the dialogs show it, its body
// colour with its picture or its label.
RgbaImage blockPicture(int type, TextRasterizer& text) {
  const auto& colors = Def::blockColors();
  const auto it = colors.find(type);
  if (it == colors.end()) return {};
  RgbaImage img(kIconSize, kIconSize, {255, 255, 255, 0});
  auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  const RGBA& c = it->second.color;
  paint::roundRect(img, vec2(S * 0.06f), vec2(S * 0.94f), S * 0.12f, rgb(byte(c.r), byte(c.g), byte(c.b)));
  const std::string_view kind = Block::KindOf(type);
  if (!kind.empty()) {
    const RgbaImage icon = KindIcon(std::string(kind), text);
    paint::stampFit(img, icon, vec2(S / 2), vec2(S * 0.8f), rgb(255, 255, 255));
    return img;
  }
  const RGBA& l = it->second.labelColor;
  paint::stampFit(img, text.Render(it->second.name, 120, 6, true), vec2(S / 2), vec2(S * 0.78f),
                  rgb(byte(l.r), byte(l.g), byte(l.b)));
  return img;
}

}  // namespace

RgbaImage Named(const std::string& name, TextRasterizer& text) {
  constexpr std::string_view kBlock = "block_";
  if (name.rfind(kBlock, 0) == 0) {
    try {
      return blockPicture(std::stoi(name.substr(kBlock.size())), text);
    } catch (const std::exception&) {
      return {};
    }
  }
  RgbaImage img(kIconSize, kIconSize, {255, 255, 255, 0});
  if (name == "coin") {
    coin(img, vec2(S / 2), S * 0.45f);
    return img;
  }
  if (name == "video") {  // a film screen with a play sign
    paint::roundRect(img, vec2(S * 0.08f, S * 0.2f), vec2(S * 0.92f, S * 0.8f), S * 0.1f, rgb(40, 40, 60));
    paint::polygon(img, {vec2(S * 0.4f, S * 0.32f), vec2(S * 0.68f, S * 0.5f), vec2(S * 0.4f, S * 0.68f)},
                   rgb(255, 255, 255));
    return img;
  }
  if (name == "plus") {
    paint::thickLine(img, vec2(S * 0.5f, S * 0.15f), vec2(S * 0.5f, S * 0.85f), S * 0.2f, rgb(255, 255, 255));
    paint::thickLine(img, vec2(S * 0.15f, S * 0.5f), vec2(S * 0.85f, S * 0.5f), S * 0.2f, rgb(255, 255, 255));
    return img;
  }
  if (name == "hand") {
    hand(img);
    return img;
  }
  if (name == "frame") {
    frame(img);
    return img;
  }
  if (name == "gear") {
    for (int i = 0; i < 8; ++i) {
      const float a = float(i) * 3.14159265f / 4;
      const vec2 d(std::cos(a), std::sin(a));
      paint::thickLine(img, vec2(S / 2) + d * (S * 0.2f), vec2(S / 2) + d * (S * 0.44f), S * 0.14f,
                       rgb(235, 235, 245));
    }
    paint::circle(img, vec2(S / 2), S * 0.32f, rgb(235, 235, 245));
    paint::circle(img, vec2(S / 2), S * 0.13f, rgb(255, 255, 255, 0));
    return img;
  }
  return KindIcon(name, text);
}

}  // namespace pictures
