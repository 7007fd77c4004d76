/*
 * Colours whichever cube the node carries at the time of the call.
 */
#include "scene/material_texture.h"

void MaterialTexture::SetColor(const eng::Color& color) {
  if (auto* cube = meshRender.As<eng::Cube>()) cube->color = color;
}
