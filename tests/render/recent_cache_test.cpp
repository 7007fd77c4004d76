#include "render/recent_cache.h"

#include <gtest/gtest.h>

#include <string>

// A counter ticking through values leaves one entry per value; those not shown for a
// while go, while the ones drawn every frame stay however old they are.
TEST(RecentCache, DropsOnlyWhatWasNotUsedLatelyOnceOverItsSize) {
  RecentCache<int> cache(2, 3);
  cache.Put("score", 1);
  for (int tick = 0; tick < 6; ++tick) {
    cache.NextFrame();
    ASSERT_NE(cache.Find("score"), nullptr) << "drawn every frame, kept at tick " << tick;
    cache.Put("count " + std::to_string(tick), tick);
  }
  // Frame 6: the ticks put in frames 0 to 2 are more than three frames old.
  cache.NextFrame();
  EXPECT_EQ(cache.Find("count 2"), nullptr);
  EXPECT_NE(cache.Find("count 3"), nullptr);
  EXPECT_NE(cache.Find("count 5"), nullptr);
  EXPECT_EQ(*cache.Find("score"), 1);
  EXPECT_EQ(cache.size(), 4u);
}

// At or under its size nothing goes, however long unused: a screen's labels come back
// at once when the screen does.
TEST(RecentCache, KeepsEverythingWhileSmall) {
  RecentCache<int> cache(2, 1);
  cache.Put("title", 1);
  cache.Put("play", 2);
  for (int frame = 0; frame < 10; ++frame) cache.NextFrame();
  ASSERT_NE(cache.Find("title"), nullptr);
  ASSERT_NE(cache.Find("play"), nullptr);
  // Found in one frame, a value stays valid while entries are put in that frame.
  int* play = cache.Find("play");
  for (int i = 0; i < 50; ++i) cache.Put("extra " + std::to_string(i), i);
  EXPECT_EQ(*play, 2);
}
