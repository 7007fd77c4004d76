#include "render/layer_slots.h"

#include <gtest/gtest.h>

#include <set>

// All of a frame's cubes draw at once after their layers are filled: a layer given out
// in a frame must not be handed to another key in the same frame, or an earlier cube
// would show the later label.
TEST(LayerSlots, ALayerUsedThisFrameIsNeverHandedOn) {
  LayerSlots<std::string> slots(12, 3);
  std::set<int> taken;
  for (const char* key : {"2", "4", "8"}) {
    const int layer = slots.Take();
    ASSERT_GE(layer, 12);
    ASSERT_LT(layer, 15);
    EXPECT_TRUE(taken.insert(layer).second);
    slots.Keep(key, layer, key);
  }
  EXPECT_EQ(slots.Take(), -1) << "every layer is drawn from in this frame";

  // Next frame only "8" and "2" are drawn: "4" is the one to give way.
  slots.NextFrame();
  ASSERT_NE(slots.Find("8"), nullptr);
  ASSERT_NE(slots.Find("2"), nullptr);
  const int reused = slots.Take();
  EXPECT_NE(reused, -1);
  slots.Keep("16", reused, "16");
  EXPECT_EQ(slots.Find("4"), nullptr);
  EXPECT_EQ(*slots.Find("16"), "16");
  EXPECT_EQ(slots.Take(), -1);

  // Later, the least recently drawn goes first.
  slots.NextFrame();
  slots.Find("16");
  slots.NextFrame();
  slots.Find("2");
  const int next = slots.Take();
  slots.Keep("32", next, "32");
  EXPECT_EQ(slots.Find("8"), nullptr);
  EXPECT_NE(slots.Find("16"), nullptr);
}

// Slots made empty are given layers as the texture grows: new layers go out before any
// key loses its own.
TEST(LayerSlots, AddedLayersGoOutBeforeAnyKeyLosesItsLayer) {
  LayerSlots<std::string> slots(0, 0);
  EXPECT_FALSE(slots.hasFree());
  slots.Add(5);
  ASSERT_TRUE(slots.hasFree());
  EXPECT_EQ(slots.Take(), 5);
  slots.Keep("2", 5, "2");
  slots.NextFrame();
  slots.Add(6);
  EXPECT_EQ(slots.Take(), 6);
  EXPECT_EQ(*slots.Find("2"), "2");
}
