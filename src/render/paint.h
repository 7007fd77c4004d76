#pragma once
#include <glm/glm.hpp>

#include <vector>

#include "render/rgba_image.h"

// Small anti-aliased painting on an RgbaImage, for the procedural pictures (block
// icons, background, line dots). Coordinates are pixels, y down.
namespace paint {

Rgba rgb(int r, int g, int b, int a = 255);
Rgba lerp(Rgba a, Rgba b, float t);

void circle(RgbaImage& img, glm::vec2 c, float radius, Rgba col);
void ring(RgbaImage& img, glm::vec2 c, float radius, float width, Rgba col);
void roundRect(RgbaImage& img, glm::vec2 lo, glm::vec2 hi, float radius, Rgba col);
// Convex or concave polygon, even-odd fill, 4x4 supersampled.
void polygon(RgbaImage& img, const std::vector<glm::vec2>& pts, Rgba col);
void thickLine(RgbaImage& img, glm::vec2 a, glm::vec2 b, float width, Rgba col);
// Places `src` (its alpha as coverage, its colour multiplied by tint) centred at c,
// scaled to fit inside maxSize.
void stampFit(RgbaImage& img, const RgbaImage& src, glm::vec2 c, glm::vec2 maxSize, Rgba tint);

}  // namespace paint
