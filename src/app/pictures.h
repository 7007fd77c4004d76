#pragma once
#include <string>

#include "app/draw_list.h"
#include "app/rgba_image.h"

class TextRasterizer;

// Procedural pictures: no binary assets live in the repository.
namespace pictures {

constexpr int kIconSize = 256;

// What a block's sub-object paints over its face (transparent where the body shows).
// Empty for the normal kind, whose face shows its label instead.
RgbaImage KindIcon(CubeKind kind, TextRasterizer& text);
// One round dot; repeated along the aiming arc and the bomb outline.
RgbaImage LineDot();
// A named UI picture ("coin", "star", ...); empty for unknown names.
RgbaImage Named(const std::string& name, TextRasterizer& text);

}  // namespace pictures
