#include "framework/entities/EntityId.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "EntityTestSupport.h"
#include "framework/serialization/SerializationError.h"

namespace {

using Core::DimensionName;
using Core::EntityId;
using Testing::Bytes;

class EntityIdTest : public Testing::EntityFixture {};

TEST_F(EntityIdTest, EqualityAndHashFollowGuidAndDimension) {
    const EntityId general(10005, DimensionName::General);
    const EntityId temp(10005, DimensionName::GameTemp);
    EXPECT_NE(general, temp);
    EXPECT_EQ(general, EntityId(10005, DimensionName::General));
    EXPECT_EQ(general.GetHashCode(), 10005 + 30000000);
    EXPECT_EQ(temp.GetHashCode(), 10005 + 35000000);
    // 32-bit wrap-around, never undefined behaviour.
    EXPECT_EQ(EntityId(2147483647, DimensionName::Event2).GetHashCode(),
              static_cast<std::int32_t>(2147483647u + 51000000u));
    std::unordered_set<EntityId> set{general, temp, general};
    EXPECT_EQ(set.size(), 2u);
}

TEST_F(EntityIdTest, TextIsTheResolvedEntityOrDimensionAndGuid) {
    EXPECT_EQ(EntityId().ToString(), "None, 0");
    EXPECT_EQ(EntityId(10001, DimensionName::General).ToString(), "General, 10001");

    Core::Dimension general(DimensionName::General);
    Core::DimensionsUtility::SetGameSource(
        [&](DimensionName name) { return name == DimensionName::General ? &general : nullptr; },
        nullptr);
    Blueprint("Obelisk", 77, Core::TypeAlias::ObeliskController);
    Core::Entity* entity = general.CreateEntity(77);
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->EntityId().ToString(), "Obelisk ObeliskController General");
    // An id that resolves to nothing falls back to the plain text.
    EXPECT_EQ(EntityId(99999, DimensionName::General).ToString(), "General, 99999");
}

TEST_F(EntityIdTest, ListEncodingsWriteCountThenRecords) {
    const std::vector<EntityId> ids{{10000, DimensionName::General},
                                    {10001, DimensionName::Realm1}};
    Core::BinaryWriter writer;
    Core::WritePrimitivesCollection(writer, ids, nullptr, true);
    EXPECT_EQ(writer.Bytes(), Bytes({0x02, 0xEA, 0x03, 0x10, 0x27, 0x00, 0x00, 0x1E, 0xEA, 0x03,
                                     0x11, 0x27, 0x00, 0x00, 0x28}));
    Core::BinaryReader reader(writer.Bytes());
    EXPECT_EQ(Core::ReadEntityIdList(reader, nullptr, true), ids);

    Core::BinaryWriter empty;
    Core::WritePrimitivesCollection(empty, {}, nullptr, false);
    EXPECT_EQ(empty.Bytes(), Bytes({0, 0, 0, 0}));
}

TEST_F(EntityIdTest, DamagedListsFailCleanly) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"count beyond the bytes left", Bytes({0xFF, 0xFF, 0xFF, 0x7F, 0xEA, 0x03})},
        {"negative count", Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        {"record of another alias", Bytes({1, 0, 0, 0, 0xE9, 0x03, 0x10, 0x27, 0, 0, 0x1E})},
        {"undefined dimension", Bytes({1, 0, 0, 0, 0xEA, 0x03, 0x10, 0x27, 0, 0, 0x07})},
        {"truncated record", Bytes({1, 0, 0, 0, 0xEA, 0x03, 0x10})},
    };
    for (const auto& c : cases) {
        Core::BinaryReader reader(c.bytes);
        EXPECT_THROW(Core::ReadEntityIdList(reader, nullptr, false), Core::SerializationError)
            << c.name;
    }
}

}  // namespace
