/*
 * Checks a map from alias to element that keeps its entries sorted in arrays with an explicit
 * capacity. The tests fill small collections and read them back through lookups, sizes and
 * enumeration, so order, growth and refusals show from outside. Refused calls are followed by
 * checks that the contents or the capacity stayed as they were. Further tests cover adding during
 * enumeration, elements that own their objects, and the comparer used for hashed maps.
 */
#include "framework/serialization/TypeAliasCollection.h"

#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Core::TypeAlias;
using Collection = Core::TypeAliasCollection<const char*>;

// Makes an alias from a plain number, so tests can choose neighbours and gaps freely.
constexpr TypeAlias A(unsigned value) {
    return static_cast<TypeAlias>(value);
}

// Keeps the enumeration order and does not sort, so comparing the result also checks the order of
// the entries.
std::vector<unsigned> Aliases(const Collection& collection) {
    std::vector<unsigned> aliases;
    for (const auto& [alias, element] : collection.Pairs())
        aliases.push_back(static_cast<unsigned>(alias));
    return aliases;
}

TEST(TypeAliasCollection, KeepsAliasesSortedAndSearchesByBinarySearch) {
    Collection collection(0);
    // In an empty collection the place for a new entry is 0, and ~0 is -1.
    EXPECT_EQ(collection.BinarySearch(A(5000)), -1);
    collection.Add(A(5003), "initialized");
    collection.Add(A(5000), "type");
    collection.Add(A(5010), "date");
    EXPECT_EQ(Aliases(collection), (std::vector<unsigned>{5000, 5003, 5010}));
    // A negative result is the complement of the place where the alias would go. 5001 belongs
    // between 5000 at 0 and 5003 at 1, giving ~1, which is -2; 6000 belongs after all three,
    // giving ~3.
    EXPECT_EQ(collection.BinarySearch(A(5001)), ~1);
    EXPECT_EQ(collection.BinarySearch(A(5010)), 2);
    EXPECT_EQ(collection.BinarySearch(A(6000)), ~3);
    EXPECT_STREQ(collection.Get(A(5003)), "initialized");
    // An absent alias answers null and changes nothing.
    EXPECT_EQ(collection.Get(A(5001)), nullptr);
    EXPECT_EQ(collection.Size(), 3);
}

TEST(TypeAliasCollection, GrowsFromZeroToFourThenDoubles) {
    Collection collection(0);
    EXPECT_EQ(collection.Capacity(), 0);
    std::vector<int> capacities;
    for (unsigned i = 0; i < 17; ++i) {
        collection.Add(A(100 + i), "x");
        capacities.push_back(collection.Capacity());
    }
    // Entry i holds the capacity after i + 1 adds. Growth shows at the 1st, 5th, 9th and 17th add,
    // when the 0, 4, 8 and 16 slots are used up.
    EXPECT_EQ(capacities.front(), 4);
    EXPECT_EQ(capacities[4], 8);
    EXPECT_EQ(capacities[8], 16);
    EXPECT_EQ(capacities[16], 32);

    Collection twenty(20);
    for (unsigned i = 0; i < 21; ++i)
        twenty.Add(A(i + 1), "x");
    // Twenty slots are full at the 21st add, and doubling gives 40, so the steps follow the
    // starting capacity and not powers of two.
    EXPECT_EQ(twenty.Capacity(), 40);

    Collection small(2);
    small.EnsureCapacity(9);  // twice the old is not enough: the minimum is taken
    EXPECT_EQ(small.Capacity(), 9);
}

TEST(TypeAliasCollection, AddOfAPresentAliasFailsAndAddOrReplaceReplaces) {
    Collection collection(1);
    collection.Add(A(5000), "first");
    // The collection is full here, so a duplicate check made after growing would show up as a
    // larger capacity below.
    EXPECT_THROW(collection.Add(A(5000), "second"), std::invalid_argument);
    EXPECT_EQ(collection.Size(), 1);
    EXPECT_EQ(collection.Capacity(), 1);
    EXPECT_STREQ(collection.Get(A(5000)), "first");

    EXPECT_STREQ(collection.AddOrReplace(A(5000), "second"), "second");
    // An absent alias is inserted at its sorted place, growing the full array, and 4000 lands in
    // front of 5000.
    EXPECT_STREQ(collection.AddOrReplace(A(4000), "grown"), "grown");
    EXPECT_EQ(Aliases(collection), (std::vector<unsigned>{4000, 5000}));
    EXPECT_STREQ(collection.Get(A(5000)), "second");
}

TEST(TypeAliasCollection, InsertAtIndexNeedsAFreeSlotAndAPlaceInOrder) {
    Collection collection(3);
    // The index must be the alias's sorted place. 20 goes to 0, then 10 at 0 pushes 20 to 1, and
    // 30 goes to 2, which equals the size and appends.
    collection.InsertAtIndex(A(20), "b", 0);
    collection.InsertAtIndex(A(10), "a", 0);
    collection.InsertAtIndex(A(30), "c", 2);
    EXPECT_EQ(Aliases(collection), (std::vector<unsigned>{10, 20, 30}));

    struct Case {
        unsigned alias;
        int index;
    };
    Collection room(4);
    room.Add(A(10), "a");
    room.Add(A(30), "c");
    // With 10 and 30 stored, index 3 lies past the end and -1 before the start. At index 1, 5
    // would follow 10, 30 would be a duplicate and 40 would precede 30.
    for (const Case c : {Case{20, 3}, Case{20, -1}, Case{5, 1}, Case{30, 1}, Case{40, 1}}) {
        EXPECT_ANY_THROW(room.InsertAtIndex(A(c.alias), "x", c.index)) << c.alias << "@" << c.index;
        EXPECT_EQ(Aliases(room), (std::vector<unsigned>{10, 30}));
    }
    // Full: an error, and neither size nor capacity changes.
    EXPECT_THROW(collection.InsertAtIndex(A(40), "d", 3), std::length_error);
    EXPECT_EQ(collection.Size(), 3);
    EXPECT_EQ(collection.Capacity(), 3);
}

TEST(TypeAliasCollection, CapacitySetterRefusesLessThanSizeAndIgnoresNonPositive) {
    Collection collection(4);
    collection.Add(A(1), "a");
    collection.Add(A(2), "b");
    collection.Add(A(3), "c");
    EXPECT_THROW(collection.SetCapacity(2), std::out_of_range);
    EXPECT_EQ(collection.Capacity(), 4);
    EXPECT_EQ(Aliases(collection), (std::vector<unsigned>{1, 2, 3}));
    collection.SetCapacity(4);
    // Shrinking to exactly the size is allowed, and the last entry must survive the move.
    collection.SetCapacity(3);
    EXPECT_EQ(collection.Capacity(), 3);
    EXPECT_STREQ(collection.Get(A(3)), "c");
    // With three entries the comparison with the size comes first, so -1 throws here although an
    // empty collection ignores it.
    EXPECT_THROW(collection.SetCapacity(-1), std::out_of_range);

    Collection empty(4);  // 0 and negative values change nothing once nothing is below them
    empty.SetCapacity(0);
    empty.SetCapacity(-5);
    EXPECT_EQ(empty.Capacity(), 4);
    // The constructor is stricter than the setter: a negative capacity throws even though there
    // are no entries.
    EXPECT_THROW(Collection(-1), std::out_of_range);
}

TEST(TypeAliasCollection, EnumerationVisitsEntriesAddedAtHigherPlaces) {
    Collection collection(0);
    collection.Add(A(1), "a");
    std::vector<unsigned> seen;
    for (const auto& [alias, element] : collection.Pairs()) {
        seen.push_back(static_cast<unsigned>(alias));
        // Visiting 1 adds 2, visiting 2 adds 3, and visiting 3 adds nothing, so the loop ends. A
        // range-for takes its end once, so that end has to follow the growing size for this to
        // work.
        if (alias < A(3)) collection.Add(A(static_cast<unsigned>(alias) + 1), "next");
    }
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 2, 3}));
    int elements = 0;
    for (const char* element : collection.Elements())
        elements += element != nullptr;
    EXPECT_EQ(elements, 3);
}

TEST(TypeAliasCollection, OwningElementsAreLentAsPlainPointers) {
    Core::TypeAliasCollection<std::unique_ptr<int>> collection(0);
    collection.Add(A(2), std::make_unique<int>(2));
    collection.Add(A(1), std::make_unique<int>(1));
    // Get hands out a raw pointer while the collection keeps the unique_ptr, so the caller must
    // not delete it.
    int* two = collection.Get(A(2));
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(*two, 2);
    EXPECT_EQ(collection.Get(A(3)), nullptr);
    collection.SetCapacity(10);  // moving to new arrays keeps the owned objects
    EXPECT_EQ(collection.Get(A(2)), two);
}

TEST(TypeAliasEqualityComparer, HashIsTheSixteenBitValue) {
    Core::TypeAliasEqualityComparer comparer;
    // One argument hashes and two arguments compare, which lets the same class fill both the hash
    // and the equality place of unordered_map below.
    EXPECT_EQ(comparer(A(65535)), 65535u);
    EXPECT_TRUE(comparer(A(5), A(5)));
    EXPECT_FALSE(comparer(A(5), A(6)));
    std::unordered_map<TypeAlias, int, Core::TypeAliasEqualityComparer,
                       Core::TypeAliasEqualityComparer>
        map{{A(1), 1}};
    EXPECT_EQ(map.at(A(1)), 1);
}

}  // namespace
