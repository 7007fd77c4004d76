#pragma once
#include "engine/drawable.h"
#include "engine/node.h"

// Sets the body colour of a block's cube. Borrows the node that carries the cube.
class MaterialTexture {
 public:
  explicit MaterialTexture(eng::Node& meshRender) : meshRender(meshRender) {}

  // The body colour; a node without a cube is left alone.
  void SetColor(const eng::Color& color);

  eng::Node& meshRender;
};
