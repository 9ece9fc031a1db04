#include "framework/entities/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<int> Keys(const Core::OrderedGuidMap<std::string>& map) {
    std::vector<int> keys;
    for (const auto& entry : map)
        keys.push_back(entry.key);
    return keys;
}

TEST(OrderedMapTest, NewKeysTakeTheMostRecentlyFreedSlotFirst) {
    Core::OrderedGuidMap<std::string> map;
    for (int key : {1, 2, 3, 4, 5})
        map.Add(key, std::to_string(key));
    map.Remove(2);
    map.Remove(4);
    map.Add(6, "6");  // slot of 4, the last removed
    map.Add(7, "7");  // slot of 2
    map.Add(8, "8");  // appended
    EXPECT_EQ(Keys(map), (std::vector<int>{1, 7, 3, 6, 5, 8}));
    EXPECT_EQ(map.Count(), 6u);
    EXPECT_EQ(*map.Find(7), "7");
    EXPECT_EQ(map.Find(2), nullptr);
}

TEST(OrderedMapTest, RemovingEverythingThenAddingRefillsSlotsInReverseRemovalOrder) {
    Core::OrderedGuidMap<std::string> map;
    for (int key : {10, 20, 30})
        map.Add(key, "");
    map.Remove(10);
    map.Remove(20);
    map.Remove(30);
    EXPECT_TRUE(map.Empty());
    map.Add(1, "");
    map.Add(2, "");
    map.Add(3, "");
    EXPECT_EQ(Keys(map), (std::vector<int>{3, 2, 1}));
}

TEST(OrderedMapTest, DuplicateAddIsRefusedAndSetReplacesInPlace) {
    Core::OrderedGuidMap<std::string> map;
    map.Add(1, "a");
    map.Add(2, "b");
    EXPECT_THROW(map.Add(1, "c"), std::invalid_argument);
    map.Set(1, "c");
    EXPECT_EQ(Keys(map), (std::vector<int>{1, 2}));
    EXPECT_EQ(*map.Find(1), "c");
    EXPECT_FALSE(map.Remove(99).has_value());
}

}  // namespace
