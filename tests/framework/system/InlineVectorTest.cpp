#include "framework/system/InlineVector.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using Small = Core::InlineVector<std::uint16_t, 4>;

std::vector<std::uint16_t> Counting(std::size_t n) {
    std::vector<std::uint16_t> values;
    for (std::size_t i = 0; i < n; ++i)
        values.push_back(static_cast<std::uint16_t>(i + 1));
    return values;
}

// Lengths below, at and above the inline room: every way in and out keeps the values.
TEST(InlineVectorTest, KeepsItsValuesInsideAndOnTheHeap) {
    for (const std::size_t n : {0u, 1u, 4u, 5u, 9u, 300u}) {
        SCOPED_TRACE(n);
        const std::vector<std::uint16_t> expected = Counting(n);
        Small pushed;
        for (const auto value : expected)
            pushed.push_back(value);
        EXPECT_EQ(pushed, expected);
        EXPECT_EQ(pushed.size(), n);
        EXPECT_GE(pushed.capacity(), std::max<std::size_t>(n, 4));

        Small copied(pushed);
        EXPECT_EQ(copied, pushed);
        if (n > 0) {
            copied[0] = 999;  // a copy owns its values
            EXPECT_EQ(pushed[0], 1);
        }
        Small moved(std::move(copied));
        EXPECT_EQ(moved.size(), n);
        EXPECT_TRUE(copied.empty());

        // Assignments between lengths that live in different places.
        for (const std::size_t m : {0u, 3u, 7u}) {
            Small target(Counting(m));
            target = pushed;
            EXPECT_EQ(target, expected);
            Small source(Counting(m));
            target = std::move(source);
            EXPECT_EQ(target, Counting(m));
        }
        EXPECT_EQ(static_cast<std::vector<std::uint16_t>>(pushed), expected);
    }
}

TEST(InlineVectorTest, VectorOperations) {
    Small values{7, 8, 9};
    values.push_back(values[0]);  // a value of its own, at the edge of the inline room
    values.push_back(values[1]);  // and when growing onto the heap
    EXPECT_EQ(values, (std::vector<std::uint16_t>{7, 8, 9, 7, 8}));
    values.erase(values.begin() + 1);
    EXPECT_EQ(values, (std::vector<std::uint16_t>{7, 9, 7, 8}));
    values.assign(6, 5);
    EXPECT_EQ(values, std::vector<std::uint16_t>(6, 5));
    values = {1};
    EXPECT_EQ(values, std::vector<std::uint16_t>{1});
    EXPECT_THROW(values.at(1), std::out_of_range);
    values.clear();
    EXPECT_TRUE(values.empty());
    EXPECT_FALSE(values == Small{1});
}

}  // namespace
