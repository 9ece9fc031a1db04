/*
 * Checks that component storage keeps its entries sorted by alias and that its saved form restores
 * the same layout. One test compares exact bytes and loads them back; the other loads a save whose
 * stated room is too small.
 */
#include "framework/entities/ComponentsStructure.h"

#include <gtest/gtest.h>

#include "EntityTestSupport.h"
#include "framework/entities/components/BlueprintComponent.h"
#include "framework/entities/components/TestComponent.h"
#include "framework/serialization/TypeAlias.h"

namespace {

using Core::ComponentsStructure;
using Core::TypeAlias;
using Testing::Bytes;

class ComponentsStructureTest : public Testing::EntityFixture {};

TEST_F(ComponentsStructureTest, SavesRoomAndCountAndLoadsTheSameLayout) {
    ComponentsStructure storage;
    storage.Add(TypeAlias::TestComponent, std::make_unique<Core::TestComponent>());
    storage.Add(TypeAlias::TypeComponent,
                std::make_unique<Core::TypeComponent>(TypeAlias::CenterController));
    storage.Add(TypeAlias::BlueprintComponent, std::make_unique<Core::BlueprintComponent>(7));
    // A missing alias gives the complement of its insertion index: it belongs at index 2, between
    // BlueprintComponent and TestComponent, so the result is -3.
    EXPECT_EQ(storage.BinarySearch(TypeAlias::InitializedComponent), ~2);

    Core::BinaryWriter writer;
    storage.SaveBinary(writer, nullptr);
    // Room 20 and count 3 come first, then the components in alias order, although TestComponent
    // was added first.
    EXPECT_EQ(writer.Bytes(),
              Bytes({20, 3, 0x88, 0x13, 0x1A, 0x27, 0x89, 0x13, 0x07, 0, 0, 0, 0x20, 0x4E}));
    ComponentsStructure loaded{Core::BlankTag{}};
    Core::BinaryReader reader(writer.Bytes());
    loaded.LoadBinary(reader, nullptr);
    EXPECT_EQ(loaded.Capacity(), 20);
    ASSERT_EQ(loaded.Size(), 3);
    EXPECT_EQ(loaded.AliasAt(0), TypeAlias::TypeComponent);
    EXPECT_EQ(loaded.AliasAt(2), TypeAlias::TestComponent);
    EXPECT_EQ(dynamic_cast<Core::BlueprintComponent*>(loaded.Get(TypeAlias::BlueprintComponent))
                  ->blueprintHash,
              7);
}

TEST_F(ComponentsStructureTest, RoomBelowCountStillHoldsEveryComponent) {
    // Room 1 with count 2: loading must raise the capacity to the count.
    const auto bytes = Bytes({1, 2, 0x88, 0x13, 0x1A, 0x27, 0x20, 0x4E});
    ComponentsStructure loaded{Core::BlankTag{}};
    Core::BinaryReader reader(bytes);
    loaded.LoadBinary(reader, nullptr);
    EXPECT_EQ(loaded.Capacity(), 2);
    EXPECT_EQ(loaded.Size(), 2);
    // Full storage grows on the next add.
    loaded.Add(TypeAlias::LockComponent, std::make_unique<Core::TestComponent>());
    // The third component does not fit into 2, so the room doubles to 4.
    EXPECT_EQ(loaded.Capacity(), 4);
}

}  // namespace
