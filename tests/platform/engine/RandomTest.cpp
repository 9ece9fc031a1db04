/*
 * Checks the bounds and the repeatability of random numbers with fixed seeds, so that a failing
 * draw comes back on the next run.
 */
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>

namespace Platform::Engine {
namespace {

TEST(RandomTest, IntRangeExcludesTheUpperBoundAndReachesEveryOtherValue) {
    RandomGenerator random(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(RandomTest, IntRangeEdgeCases) {
    RandomGenerator random(1);
    // When no value lies between the bounds, equal or reversed, the first argument comes back.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(7, 8), 7);
    for (int i = 0; i < 100; ++i) {
        // The span from INT_MIN to INT_MAX is 2^32 - 1 and does not fit an int, so a width
        // computed in int would overflow.
        const int v = random.Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    RandomGenerator random(3);
    float low = 1, high = 0;
    for (int i = 0; i < 200000; ++i) {
        const float v = random.Range(0.25f, 0.75f);
        ASSERT_GE(v, 0.25f);
        ASSERT_LE(v, 0.75f);
        const float unit = random.Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        low = std::min(low, unit);
        high = std::max(high, unit);
    }
    // Neither end has to be hit exactly: 200000 draws are enough to come within 0.001 of both.
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
    EXPECT_FLOAT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, SameSeedSameSequenceAndStateRoundTrips) {
    RandomGenerator a(99), b(99), c(100);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        const auto x = a.NextUInt();
        EXPECT_EQ(x, b.NextUInt());
        // Once a difference is found the short circuit stops drawing from c; one difference is
        // enough.
        differs = differs || x != c.NextUInt();
    }
    EXPECT_TRUE(differs);
    // Saved before the draw, so restoring it has to repeat that very draw.
    const auto saved = a.GetState();
    const auto next = a.NextUInt();
    a.SetState(saved);
    EXPECT_EQ(a.NextUInt(), next);

    Random::InitState(5);
    const int first = Random::Range(0, 1000);
    Random::InitState(5);
    EXPECT_EQ(Random::Range(0, 1000), first);
}

}  // namespace
}  // namespace Platform::Engine
