/*
 * Runs Background on a quad in a headless scene and checks the texture offset it scrolls, the
 * tween it registers and what its destruction puts back. The material decides: bg_unlit scrolls,
 * the other materials tried here are left alone.
 */
#include "scene/background.h"

#include <gtest/gtest.h>

#include <memory>

#include "scene/scene.h"

namespace {

eng::Node& backgroundQuad(eng::Node& root, const char* material) {
  eng::Node& bg = root.CreateChild("bg");
  eng::Quad quad;
  quad.material = material;
  quad.textureScale = {2, 3};
  quad.textureOffset = {0.25f, 0};
  bg.drawable = quad;
  return bg;
}

TEST(BackgroundTest, ScrollsOneTextureWidthEveryTenSecondsAndRestoresOnDestroy) {
  Scene scene;
  eng::Node& bg = backgroundQuad(scene.root, "bg_unlit");
  auto background = std::make_unique<Background>(bg, scene.tweens);
  background->Start();
  scene.world.Run(4.0f, 0.05f);
  // The loop takes x from 0.25 to 1 in 10 s, so 4 s give 0.25 + 0.3 = 0.55; at 11 s it is one
  // second into the next loop, at 0.325.
  EXPECT_NEAR(bg.As<eng::Quad>()->textureOffset.x, 0.25f + 0.75f * 0.4f, 0.01f);  // linear from where it was
  scene.world.Run(7.0f, 0.05f);  // 1 s into the second loop, which jumps back and starts over
  EXPECT_NEAR(bg.As<eng::Quad>()->textureOffset.x, 0.25f + 0.75f * 0.1f, 0.01f);
  EXPECT_TRUE(scene.tweens.IsTweening(Background::tag_bg_offset));

  // The tween manager belongs to the scene and outlives the Background, which therefore has to
  // stop its own tween.
  background.reset();
  EXPECT_FALSE(scene.tweens.IsTweening(Background::tag_bg_offset));
  EXPECT_EQ(bg.As<eng::Quad>()->textureOffset, glm::vec2(0.25f, 0));
  EXPECT_EQ(bg.As<eng::Quad>()->textureScale, glm::vec2(2, 3));
}

TEST(BackgroundTest, OtherMaterialsAreNeitherScrolledNorRestored) {
  for (const char* material : {"Default UI Material", "bg_lit"}) {
    SCOPED_TRACE(material);
    Scene scene;
    eng::Node& bg = backgroundQuad(scene.root, material);
    auto background = std::make_unique<Background>(bg, scene.tweens);
    background->Start();
    scene.world.Run(1.0f, 0.05f);
    EXPECT_FALSE(scene.tweens.IsTweening(Background::tag_bg_offset));
    // Differs from the starting 0.25, so a restore on destruction would be noticed.
    bg.As<eng::Quad>()->textureOffset = {0.6f, 0};
    background.reset();
    EXPECT_EQ(bg.As<eng::Quad>()->textureOffset, glm::vec2(0.6f, 0));
  }
}

}  // namespace
