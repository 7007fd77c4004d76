#include "render/app_icon.h"

#include <SDL.h>

#include "render/paint.h"

namespace {

using glm::vec2;
using paint::rgb;

// A cube seen from the front: a darker rim, the face, and a light band across its top.
void cube(RgbaImage& img, vec2 lo, float side, Rgba face) {
  const Rgba rim = paint::lerp(face, rgb(0, 0, 0), 0.35f);
  const Rgba light = paint::lerp(face, rgb(255, 255, 255), 0.45f);
  const float r = side * 0.18f, inset = side * 0.07f;
  paint::roundRect(img, lo + vec2(0, side * 0.06f), lo + side + vec2(0, side * 0.06f), r, rgb(0, 0, 0, 90));
  paint::roundRect(img, lo, lo + side, r, rim);
  paint::roundRect(img, lo + inset, lo + side - inset, r * 0.7f, face);
  paint::roundRect(img, lo + inset * 1.8f, vec2(lo.x + side - inset * 1.8f, lo.y + side * 0.32f), r * 0.5f, light);
}

}  // namespace

RgbaImage DrawAppIcon(int size) {
  const float s = float(size < 1 ? 1 : size);
  RgbaImage img{int(s), int(s)};
  paint::roundRect(img, {0, 0}, {s, s}, s * 0.2f, rgb(28, 36, 64));
  paint::roundRect(img, vec2(s * 0.03f), vec2(s * 0.97f), s * 0.18f, rgb(40, 54, 96));
  // The wall: two rows of three, in the colours of the first blocks of the game.
  const Rgba colours[2][3] = {{rgb(146, 199, 65), rgb(255, 165, 16), rgb(42, 128, 185)},
                              {rgb(236, 27, 48), rgb(154, 87, 180), rgb(15, 171, 131)}};
  const float side = s * 0.26f, gap = s * 0.03f, left = (s - 3 * side - 2 * gap) / 2, top = s * 0.1f;
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col)
      cube(img, {left + float(col) * (side + gap), top + float(row) * (side + gap)}, side, colours[row][col]);
  // The shot: a red cube on its way up to the red one above it.
  cube(img, {left + side * 0.05f, s * 0.68f}, side * 0.9f, rgb(236, 27, 48));
  // An up arrow in the free space: the merge to come.
  const float ax = left + side + gap + side / 2, ay = s * 0.72f, aw = s * 0.09f;
  paint::polygon(img, {{ax, ay - aw}, {ax + aw, ay}, {ax + aw * 0.4f, ay}, {ax + aw * 0.4f, ay + aw * 1.2f},
                       {ax - aw * 0.4f, ay + aw * 1.2f}, {ax - aw * 0.4f, ay}, {ax - aw, ay}},
                 rgb(255, 255, 255, 230));
  return img;
}

void SetWindowIcon(SDL_Window* window) {
  if (!window) return;
  RgbaImage icon = DrawAppIcon(64);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.data(), icon.width(), icon.height(), 32,
                                                            icon.width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;  // the window keeps the system's default icon
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}
