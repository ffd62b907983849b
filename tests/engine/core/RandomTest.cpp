/*
 * Checks the random generator by drawing many numbers from fixed seeds and looking at
 * repeatability, bounds and spread. Integer ranges leave out their upper end while float ranges
 * include it, and the tests hold on to that difference.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace {

TEST(Random, TheSameSeedGivesTheSameDraws) {
  sf::Random a(42), b(42), c(43);
  std::vector<float> da, db, dc;
  for (int i = 0; i < 100; ++i) {
    // One sum takes a float and an integer draw, so both kinds have to repeat for the lists to be
    // equal.
    da.push_back(a.range(0.0f, 1.0f) + static_cast<float>(a.range(0, 1000)));
    db.push_back(b.range(0.0f, 1.0f) + static_cast<float>(b.range(0, 1000)));
    dc.push_back(c.range(0.0f, 1.0f) + static_cast<float>(c.range(0, 1000)));
  }
  EXPECT_EQ(da, db);
  EXPECT_NE(da, dc);
}

TEST(Random, IntegerDrawsStayInTheHalfOpenRangeAndAnEmptyRangeGivesItsStart) {
  struct Case {
    const char* name;
    int a, b;
    // Left empty when the range is too long to list. The test then checks both ends and the count,
    // which for [15, 35) means 15, 34 and 20 different values.
    std::set<int> expected;
  };
  const Case cases[] = {
      {"[15, 35) reaches both ends", 15, 35, {}},
      {"[1, 3) gives 1 and 2", 1, 3, {1, 2}},
      {"[a, a) gives a", 7, 7, {7}},
      {"b below a gives a", 5, 2, {5}},
      {"negative range", -3, 0, {-3, -2, -1}},
  };
  sf::Random r(9);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) seen.insert(r.range(c.a, c.b));
    if (c.expected.empty()) {
      EXPECT_EQ(*seen.begin(), c.a);
      EXPECT_EQ(*seen.rbegin(), c.b - 1);
      EXPECT_EQ(static_cast<int>(seen.size()), c.b - c.a);
    } else {
      EXPECT_EQ(seen, c.expected);
    }
  }
}

TEST(Random, FloatDrawsReachBothBounds) {
  sf::Random r(5);
  bool low = false, high = false;
  // Each bound has probability 2^-24 per draw; a tiny range makes both come up quickly.
  for (int i = 0; i < 400'000'000 && !(low && high); ++i) {
    const float v = r.range(-2.0f, 3.0f);
    // An ASSERT, so a value out of range ends the long loop at once.
    ASSERT_GE(v, -2.0f);
    ASSERT_LE(v, 3.0f);
    low |= v == -2.0f;
    high |= v == 3.0f;
  }
  EXPECT_TRUE(low);
  EXPECT_TRUE(high);
  EXPECT_EQ(r.range(4.0f, 4.0f), 4.0f);
}

TEST(Random, IntegerDrawsAreUniform) {
  sf::Random r(11);
  int counts[6] = {};
  constexpr int kDraws = 60000;
  for (int i = 0; i < kDraws; ++i) ++counts[r.range(0, 6)];
  // 60000 draws over six values give about 10000 each, and a deviation of up to 1000 is accepted.
  for (int c : counts) EXPECT_NEAR(c, kDraws / 6, kDraws / 60);
}

}  // namespace
