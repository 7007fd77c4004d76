#pragma once
#include <string>

#include "render/draw_list.h"
#include "render/rgba_image.h"

class TextRasterizer;

// Procedural pictures: no binary assets live in the repository.
namespace pictures {

constexpr int kIconSize = 256;

// A picture for a block's faces by name ("coin", "question", "brick", "bomb",
// "horizontal", "vertical", "real_brick", "double"), transparent where the body shows;
// empty for an unknown name.
RgbaImage KindIcon(const std::string& picture, TextRasterizer& text);
// One round dot; repeated along the aiming arc and the bomb outline.
RgbaImage LineDot();
// A named UI picture ("coin", "star", ...); empty for unknown names.
RgbaImage Named(const std::string& name, TextRasterizer& text);

}  // namespace pictures
