#pragma once
#include <glm/glm.hpp>

#include "engine/node.h"
#include "engine/tween_mgr.h"

// Scrolls the background picture one texture width every 10 s, forever, and puts the
// material's tiling and offset back when the screen closes (the material is shared).
class Background {
 public:
  static constexpr const char* tag_bg_offset = "bg_ground_offset";
  static constexpr const char* kScrollMaterial = "bg_unlit";
  static constexpr const char* kUiMaterial = "Default UI Material";

  // `bg` carries a quad; its material name decides whether it scrolls.
  Background(eng::Node& bg, eng::TweenMgr& tweens);
  ~Background();
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;

  void Start();

 private:
  eng::Quad* quad() const { return _bg.As<eng::Quad>(); }
  bool scrolls() const;

  eng::Node& _bg;
  eng::LifeToken _bgLife;
  eng::TweenMgr& _tweens;
  glm::vec4 originVec{1, 1, 0, 0};  // tiling x, y and offset x, y ("_BaseMap_ST")
};
