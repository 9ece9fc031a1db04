/*
 * Compares the noise functions with values worked out from their own permutation table, then
 * checks their range, their period and the lookup by type and dimension. The lattice test rests on
 * the table layout that the first test pins down. The last two tests cover the volume helper and
 * the distance comparers. No state passes from one test to another.
 */
#include "framework/utilities/math/Noise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "framework/utilities/math/MathHelper.h"

namespace {

using namespace Core::Quillmoth::Math;
using Platform::Vector3;

TEST(NoiseTest, HashIsThePermutationWrittenTwice) {
    const auto& hash = Noise::Hash();
    EXPECT_EQ((std::vector<int>(hash.begin(), hash.begin() + 6)),
              (std::vector<int>{151, 160, 137, 91, 90, 15}));
    std::vector<int> first(hash.begin(), hash.begin() + 256);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), hash.begin() + 256));
    // Sorted, a true permutation of 0 to 255 has each value at its own index, so a duplicate or a
    // gap shows up as a mismatch.
    std::sort(first.begin(), first.end());
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(first[i], i);
}

TEST(NoiseTest, LatticePoints) {
    const auto& hash = Noise::Hash();
    for (int ix : {0, 3, 17, 255, 300, -2}) {
        for (int iy : {0, 5, 254}) {
            const float x = static_cast<float>(ix), y = static_cast<float>(iy);
            // Cells wrap every 256, for negative positions too: 300 becomes 44 and -2 becomes 254.
            const int cx = ix & 255;
            EXPECT_FLOAT_EQ(Noise::Value1D({x, 0, 0}, 1.0f), hash[cx] / 255.0f);
            // The inner sum is not wrapped: it can reach 255 + 254 = 509, which is why the table
            // has to hold its second copy.
            EXPECT_FLOAT_EQ(Noise::Value2D({x, y, 0}, 1.0f), hash[hash[cx] + iy] / 255.0f);
            EXPECT_FLOAT_EQ(Noise::Value3D({x, y, 2.0f}, 1.0f),
                            hash[hash[hash[cx] + iy] + 2] / 255.0f);
            // Gradient noise is exactly zero on lattice points, because the offset to the corner
            // that carries all the weight is zero.
            EXPECT_EQ(Noise::Perlin1D({x, 0, 0}, 1.0f), 0.0f);
            EXPECT_EQ(Noise::Perlin2D({x, y, 0}, 1.0f), 0.0f);
            EXPECT_EQ(Noise::Perlin3D({x, y, 4.0f}, 1.0f), 0.0f);
        }
    }
}

TEST(NoiseTest, RangesAndPeriodOf256Cells) {
    for (int type = 0; type < 2; ++type) {
        for (int dimension = 1; dimension <= 3; ++dimension) {
            const NoiseMethod method = Noise::Method(static_cast<NoiseMethodType>(type), dimension);
            for (float x = 0.13f; x < 9.0f; x += 0.71f) {
                const Vector3 p{x, x * 0.37f + 1.1f, 2.9f - x * 0.21f};
                const float v = method(p, 2.0f);
                // 128 units at frequency 2 are 256 cells.
                EXPECT_NEAR(v, method({p.x + 128.0f, p.y + 128.0f, p.z + 128.0f}, 2.0f), 2e-4f);
                // Value noise blends table entries divided by 255, so it stays within 0 and 1,
                // while gradient noise takes both signs.
                if (type == 0) {
                    EXPECT_GE(v, 0.0f);
                    EXPECT_LE(v, 1.0f);
                } else {
                    EXPECT_LE(std::fabs(v), 1.5f);
                }
            }
        }
    }
    EXPECT_EQ(Noise::Method(NoiseMethodType::Perlin, 2), &Noise::Perlin2D);
    EXPECT_THROW(Noise::Method(NoiseMethodType::Value, 4), std::out_of_range);
    EXPECT_THROW(Noise::Method(static_cast<NoiseMethodType>(2), 1), std::out_of_range);
    EXPECT_FLOAT_EQ(Noise::Smooth(0.5f), 0.5f);
    EXPECT_EQ(Noise::Smooth(1.0f), 1.0f);
}

TEST(MathHelperTest, FakeVolumeDropsTheSmallestComponent) {
    struct Case {
        Vector3 size;
        float expected;
    };
    // {2, 3, 4} loses the 2 and gives 3 * 4 = 12 in any order. With equal sides just one is
    // dropped, so {2, 2, 2} gives 4.
    for (const Case& c : {Case{{1, 1, 5}, 5}, Case{{2, 3, 4}, 12}, Case{{4, 3, 2}, 12},
                          Case{{3, 2, 4}, 12}, Case{{2, 2, 2}, 4}}) {
        EXPECT_EQ(MathHelper::TwoDimensionFakeVolume(c.size), c.expected);
    }
}

TEST(MathHelperTest, DistanceComparersOrderBySquaredLengthWithNaNFirst) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    DistanceComparer compare3;
    EXPECT_LT(compare3.Compare({1, 0, 0}, {0, 2, 0}), 0);
    EXPECT_EQ(compare3.Compare({3, 4, 0}, {0, 0, -5}), 0);
    EXPECT_GT(compare3.Compare({0, 0, 3}, {1, 1, 1}), 0);
    // NaN sorts below even a zero length, and two NaN lengths are equal, so the order stays
    // consistent whatever the input.
    EXPECT_LT(compare3.Compare({nan, 0, 0}, {0, 0, 0}), 0);
    EXPECT_GT(compare3.Compare({0, 0, 0}, {nan, 0, 0}), 0);
    EXPECT_EQ(compare3.Compare({nan, 0, 0}, {0, nan, 0}), 0);
    Distance2DComparer compare2;
    EXPECT_LT(compare2.Compare({1, 1}, {0, 2}), 0);
    EXPECT_EQ(compare2.Compare({-2, 0}, {0, 2}), 0);
}

}  // namespace
