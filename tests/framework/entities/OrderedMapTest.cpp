/*
 * Tests OrderedGuidMap, whose iteration follows slots and not key values. Removing a key leaves a
 * hole that the next new key fills, the latest hole first; without holes a key is appended. Fixed
 * examples show the rule, and a long random run compares the map with a simple model of it.
 */
#include "framework/entities/OrderedMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <utility>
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
    // Removal doesn't shift the other entries: 1, 3 and 5 stay in place, and the freed slots
    // behave like a stack with the slot of 4 on top.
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
    // Emptying the map doesn't reset its slots. They were freed in the order 0, 1, 2, so key 1
    // takes slot 2, key 2 takes slot 1 and key 3 takes slot 0.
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
    // Remove hands back the removed value, and an empty optional for an unknown key instead of
    // throwing.
    EXPECT_FALSE(map.Remove(99).has_value());
}

// Long runs of adds and removes with colliding keys against a plain model of the slot order:
// every key stays findable after the probe runs are reshuffled by removals and growth.
TEST(OrderedMapTest, MatchesASlotListModelUnderRandomAddsAndRemoves) {
    // The fixed seed makes a failing run repeatable with the same build.
    std::mt19937 random(1003);
    Core::OrderedGuidMap<int> map;
    std::vector<std::optional<std::pair<int, int>>> slots;  // the model: key and value per slot
    // Used as a stack of slot indices, its back being the hole that the next new key must take.
    std::vector<std::size_t> freed;
    for (int step = 0; step < 20000; ++step) {
        // Keys in a few stripes, so their home buckets collide and runs wrap around.
        const int key = static_cast<int>(random() % 64) * 1024 + static_cast<int>(random() % 3);
        const auto it = std::find_if(slots.begin(), slots.end(), [key](const auto& slot) {
            return slot && slot->first == key;
        });
        // A present key is removed about half the time and otherwise left alone, while an absent
        // one is always added. The map therefore hovers around two thirds of the 192 keys, with
        // holes being made and refilled all the time.
        if (it != slots.end() && random() % 2 == 0) {
            // The value is the step at which the key was added, so a stale value from an earlier
            // life of the key would be noticed.
            ASSERT_EQ(map.Remove(key), std::optional<int>(it->value().second));
            freed.push_back(static_cast<std::size_t>(it - slots.begin()));
            it->reset();
        } else if (it == slots.end()) {
            map.Add(key, step);
            if (!freed.empty()) {
                slots[freed.back()] = std::pair{key, step};
                freed.pop_back();
            } else {
                slots.push_back(std::pair{key, step});
            }
        }
        // The full comparison walks every slot, so it runs only at each 500th step and after the
        // last one.
        if (step % 500 == 0 || step == 19999) {
            std::vector<int> expected;
            for (const auto& slot : slots)
                if (slot) {
                    expected.push_back(slot->first);
                    ASSERT_NE(map.Find(slot->first), nullptr) << slot->first;
                    ASSERT_EQ(*map.Find(slot->first), slot->second);
                }
            std::vector<int> keys;
            for (const auto& entry : map)
                keys.push_back(entry.key);
            ASSERT_EQ(keys, expected);
            ASSERT_EQ(map.Count(), expected.size());
            // Generated keys are never negative, so this probes for an absent key in a well-filled
            // map.
            ASSERT_EQ(map.Find(-1), nullptr);
        }
    }
}

}  // namespace
