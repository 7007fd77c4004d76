#include "ground/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// The first draws of fixed seeds, as the desktop build has always made them: every
// platform (another C++ library, a 32-bit browser) must make the same, or a seed and a
// replayed bug report play another game there. The wide spans reach the rejection step.
TEST(SystemRandom, ASeedDrawsTheSameIntsEverywhere) {
  struct Case {
    std::uint32_t seed;
    int lo, hi;
    std::vector<int> want;
  };
  const Case cases[] = {
      {1, 0, 6, {2, 5, 4, 5, 0, 0, 1, 5}},
      {42, -3, 4, {-1, 2, 3, -2, 2, 2, 1, 1}},
      {7, 0, 54, {4, 12, 42, 17, 23, 52, 39, 24}},
      {2026, INT_MIN, INT_MAX, {-1205401344, 1145077125, -373611751, 1980789687, 2047133772, 1988008268, -1765665252, 889207411}},
      {99, -2, INT_MAX, {1048140378, 1786594898, 1576387442, 1505405472, 100278297, 1828622422, 14658156, 818307099}},
  };
  for (const auto& c : cases) {
    SystemRandom random(c.seed);
    std::vector<int> got;
    for (std::size_t i = 0; i < c.want.size(); ++i) got.push_back(random.Range(c.lo, c.hi));
    EXPECT_EQ(got, c.want) << "seed " << c.seed << ", [" << c.lo << ", " << c.hi << ")";
  }
}

TEST(SystemRandom, ASeedDrawsTheSameFloatsEverywhere) {
  struct Case {
    std::uint32_t seed;
    float lo, hi;
    std::vector<float> want;
  };
  const Case cases[] = {
      {1, 0x0p+0f, 0x1p+0f, {0x1.ab07dp-2f, 0x1.fe8f02p-1f, 0x1.70ce6p-1f, 0x1.dd7828p-1f}},
      {5, -0x1.4p+1f, 0x1.dp+2f, {-0x1.579ecp-2f, -0x1.f6453ap+0f, 0x1.7f5644p+2f, 0x1.66bfa4p+2f}},
      {123, 0x1.9p+6f, 0x1.92p+6f, {0x1.916498p+6f, 0x1.916d08p+6f, 0x1.90928p+6f, 0x1.90db6p+6f}},
  };
  for (const auto& c : cases) {
    SystemRandom random(c.seed);
    std::vector<float> got;
    for (std::size_t i = 0; i < c.want.size(); ++i) got.push_back(random.Range(c.lo, c.hi));
    EXPECT_EQ(got, c.want) << "seed " << c.seed << ", [" << c.lo << ", " << c.hi << "]";
  }
}

TEST(SystemRandom, EmptyRangesGiveTheirLowEnd) {
  SystemRandom random(3);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
  EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
  EXPECT_EQ(random.Range(1.5f, -1.0f), 1.5f);
}

TEST(SystemRandom, IntsStayInsideTheirRange) {
  SystemRandom random(11);
  const std::pair<int, int> ranges[] = {{0, 1}, {-7, -3}, {0, 54}, {INT_MIN, INT_MAX}, {-2, INT_MAX}};
  for (const auto& [lo, hi] : ranges)
    for (int i = 0; i < 2000; ++i) {
      const int v = random.Range(lo, hi);
      ASSERT_GE(v, lo);
      ASSERT_LT(v, hi);
    }
}

}  // namespace
