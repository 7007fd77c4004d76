#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/event.h"
#include "engine/node.h"

namespace {

using eng::Node;

// Compares with an absolute tolerance of 1e-4 on each axis, enough to absorb float rounding in the
// rotations.
void expectNear(glm::vec3 a, glm::vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Node, WorldAndLocalConvertBothWays) {
  Node root;
  Node& wall = root.CreateChild("wall");
  wall.localPosition = {0, 0, 5};
  wall.localScale = glm::vec3(2);
  wall.SetLocalEuler({0, 90, 0});
  Node& block = wall.CreateChild("block");
  block.localPosition = {1, 0, 0};
  expectNear(block.WorldPosition(), {0, 0, 3});  // +x turned 90 degrees about y is -z
  // Seen from the wall the point is (2, 2, 0) away; undoing the turn gives (0, 2, 2) and the scale
  // of 2 leaves (0, 1, 1) as the new local position.
  block.SetWorldPosition({2, 2, 5});
  expectNear(wall.InverseTransformPoint({2, 2, 5}), block.localPosition);
  expectNear(block.WorldPosition(), {2, 2, 5});
  expectNear(block.LossyScale(), {2, 2, 2});
}

TEST(Node, EulerAnglesRoundTrip) {
  // 270 must come back as 270, not as the equal turn of -90.
  for (glm::vec3 e : {glm::vec3(7.4386f, 0, 0), glm::vec3(10, 20, 30), glm::vec3(0, 270, 45)}) {
    Node n;
    n.SetLocalEuler(e);
    expectNear(n.LocalEuler(), e);
  }
}

TEST(Node, ReparentKeepsTheWorldPlaceAndCloneCopiesTheSubtree) {
  Node root;
  Node& a = root.CreateChild("a");
  a.localPosition = {1, 2, 3};
  Node& b = root.CreateChild("b");
  b.localPosition = {-1, 0, 0};
  b.localScale = glm::vec3(0.5f);
  Node& leaf = a.CreateChild("leaf");
  leaf.localPosition = {1, 0, 0};
  leaf.drawable = eng::Cube{{1, 0, 0, 1}, "64"};
  // The leaf stands at (2, 2, 3) in the world. Under b, at x = -1 with scale 0.5, its local
  // position has to become (6, 4, 6) to stay there.
  leaf.SetParent(b);
  expectNear(leaf.WorldPosition(), {2, 2, 3});
  EXPECT_EQ(leaf.Parent(), &b);

  auto copy = b.Clone();
  Node* leafCopy = copy->Find("leaf");
  ASSERT_NE(leafCopy, nullptr);
  EXPECT_EQ(leafCopy->As<eng::Cube>()->label, "64");
  EXPECT_NE(leafCopy->Token().lock(), leaf.Token().lock()) << "a clone has a life of its own";
}

TEST(Node, ActiveInHierarchyNeedsEveryAncestor) {
  Node root;
  Node& a = root.CreateChild("a");
  Node& b = a.CreateChild("b");
  a.SetActive(false);
  EXPECT_TRUE(b.ActiveSelf());
  EXPECT_FALSE(b.ActiveInHierarchy());
}

TEST(Camera, WorldToScreenAndBack) {
  Node root;
  Node& cam = root.CreateChild("cam");
  cam.localPosition = {0, 2.2537f, -4.1231f};
  cam.SetLocalEuler({7.4386f, 0, 0});
  eng::Camera camera{&cam};
  const glm::vec2 screen{1080, 1920};
  const glm::vec3 p{0.5f, 1, 5};
  const glm::vec3 sp = camera.WorldToScreen(p, screen);
  EXPECT_GT(sp.x, 540) << "+x is to the right";
  expectNear(camera.ScreenToWorld(sp, screen), p);
  const glm::vec3 ahead = camera.WorldToScreen(cam.TransformPoint({0, 0, 3}), screen);
  expectNear(ahead, {540, 960, 3});
  // A shifted lens moves the picture up by that share of the half height, and back.
  camera.lensShiftY = 0.25f;
  expectNear(camera.WorldToScreen(cam.TransformPoint({0, 0, 3}), screen), {540, 960 + 240, 3});
  expectNear(camera.ScreenToWorld(camera.WorldToScreen(p, screen), screen), p);
}

TEST(Event, HandlersMayUnsubscribeWhileRaisedAndTokensOutliveTheEvent) {
  eng::Subscription late;
  int first = 0, second = 0;
  {
    eng::Event<int> ev;
    eng::Subscription s1 = ev.Subscribe([&](int v) {
      first += v;
      late.Reset();
    });
    // Subscribed second, so the first handler removes it before its turn in the same Raise(2).
    // That is why second stays 0 while first adds up to 2 + 3 = 5.
    late = ev.Subscribe([&](int v) { second += v; });
    ev.Raise(2);
    ev.Raise(3);
  }
  late.Reset();  // the event is gone: nothing happens
  EXPECT_EQ(first, 5);
  EXPECT_EQ(second, 0);
}

}  // namespace
