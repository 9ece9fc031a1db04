/*
 * Pins down the entity id as a value made of a guid and a dimension: its equality, its hash, its
 * text and its saved bytes. The byte tests spell out complete records, since lists, the record
 * helpers and the general object path must agree on one layout for data written by one to be read
 * by another. Damaged input must end in a serialization error, and a record of another class must
 * be refused on its alias alone.
 */
#include "framework/entities/EntityId.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "EntityTestSupport.h"
#include "framework/serialization/BinarySerializationExtensions.h"
#include "framework/serialization/SerializationError.h"
#include "framework/serialization/TypeAlias.h"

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
    // The hash is the guid plus the dimension's number times 1,000,000: General is 30 and GameTemp
    // is 35, so guid 10005 gives 30010005 and 35010005.
    EXPECT_EQ(general.GetHashCode(), 10005 + 30000000);
    EXPECT_EQ(temp.GetHashCode(), 10005 + 35000000);
    // 32-bit wrap-around, never undefined behaviour.
    EXPECT_EQ(EntityId(2147483647, DimensionName::Event2).GetHashCode(),
              static_cast<std::int32_t>(2147483647u + 51000000u));
    // The repeated id is dropped, while the same guid in another dimension counts as a second
    // element.
    std::unordered_set<EntityId> set{general, temp, general};
    EXPECT_EQ(set.size(), 2u);
}

TEST_F(EntityIdTest, TextIsTheResolvedEntityOrDimensionAndGuid) {
    EXPECT_EQ(EntityId().ToString(), "None, 0");
    EXPECT_EQ(EntityId(10001, DimensionName::General).ToString(), "General, 10001");

    Core::Dimension general(DimensionName::General);
    // Text needs only the dimension lookup to find the entity, so no broker is supplied.
    Core::DimensionsUtility::SetGameSource(
        [&](DimensionName name) { return name == DimensionName::General ? &general : nullptr; },
        nullptr);
    Blueprint("Obelisk", 77, Core::TypeAlias::ObeliskController);
    Core::Entity* entity = general.CreateEntity(77);
    ASSERT_NE(entity, nullptr);
    // For an id that resolves, the text is the blueprint's name, the type alias and the dimension;
    // the guid does not appear.
    EXPECT_EQ(entity->EntityId().ToString(), "Obelisk ObeliskController General");
    // An id that resolves to nothing falls back to the plain text.
    EXPECT_EQ(EntityId(99999, DimensionName::General).ToString(), "General, 99999");
}

TEST_F(EntityIdTest, ListEncodingsWriteCountThenRecords) {
    const std::vector<EntityId> ids{{10000, DimensionName::General},
                                    {10001, DimensionName::Realm1}};
    Core::BinaryWriter writer;
    Core::WritePrimitivesCollection(writer, ids, nullptr, true);
    // With the last argument true the count takes a single byte, 02. Each record is seven
    // little-endian bytes: EA 03 is alias 1002, 10 27 00 00 is guid 10000 and 1E is 30, General.
    // The second record holds guid 10001 and 28, which is 40, Realm1.
    EXPECT_EQ(writer.Bytes(), Bytes({0x02, 0xEA, 0x03, 0x10, 0x27, 0x00, 0x00, 0x1E, 0xEA, 0x03,
                                     0x11, 0x27, 0x00, 0x00, 0x28}));
    Core::BinaryReader reader(writer.Bytes());
    // The count's width is not marked in the data, so the reader must pass the same flag as the
    // writer.
    EXPECT_EQ(Core::ReadEntityIdList(reader, nullptr, true), ids);

    Core::BinaryWriter empty;
    Core::WritePrimitivesCollection(empty, {}, nullptr, false);
    // With the flag false the count takes four bytes, and an empty list is just that count.
    EXPECT_EQ(empty.Bytes(), Bytes({0, 0, 0, 0}));
}

TEST_F(EntityIdTest, DamagedListsFailCleanly) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // These lists use the four-byte count. The first claims 2147483647 records with two bytes
    // left, so the count must be refused rather than used to reserve memory. E9 03 is alias 1001
    // where 1002 is required, and the fourth case ends in dimension number 7.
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

// An id is an object of alias 1002 for the general object path too, with the record helpers'
// bytes, so later saved classes can write "the entity id as an object".
TEST_F(EntityIdTest, IsAnAliasedObjectOfTheGeneralPath) {
    const EntityId id(10007, DimensionName::Realm1);
    Core::BinaryWriter helper;
    Core::WriteEntityIdRecord(helper, id, nullptr);
    Core::BinaryWriter general;
    Core::BinarySerializationExtensions::WriteObject(general, id, nullptr);
    // Guid 10007 is 2717 in hexadecimal, hence 17 27 00 00, and Realm1 is the final 40.
    EXPECT_EQ(general.Bytes(), Bytes({0xEA, 0x03, 0x17, 0x27, 0x00, 0x00, 40}));
    EXPECT_EQ(general.Bytes(), helper.Bytes());

    // Reading moves the reader forward, so each way of reading the same bytes gets a reader of its
    // own.
    Core::BinaryReader typed(general.Bytes());
    EXPECT_EQ(*Core::BinarySerializationExtensions::ReadObject<EntityId>(typed, nullptr), id);
    Core::BinaryReader untyped(general.Bytes());
    const auto object = Core::BinarySerializationExtensions::ReadObject(untyped, nullptr);
    // When the caller does not name a type, the id comes back wrapped in a value record behind a
    // general object pointer and has to be cast before its value can be used.
    const auto* record = dynamic_cast<const Core::BinaryValueRecord<EntityId>*>(object.get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetTypeAlias(), Core::TypeAlias::EntityId);
    EXPECT_EQ(record->value, id);
    Core::BinaryReader helperReader(general.Bytes());
    EXPECT_EQ(Core::ReadEntityIdRecord(helperReader, nullptr), id);

    // Registered factories: a blank object and a new one, both of alias 1002.
    const auto blank = Core::TypeUtilities::GetUninitializedObject(Core::TypeAlias::EntityId);
    const auto made = Core::TypeUtilities::GetTypeAliasInstance(Core::TypeAlias::EntityId);
    ASSERT_NE(blank, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(blank->GetTypeAlias(), Core::TypeAlias::EntityId);
    EXPECT_EQ(made->GetTypeAlias(), Core::TypeAlias::EntityId);
    EXPECT_EQ(Core::TypeUtilities::GetTypeAlias<EntityId>(), Core::TypeAlias::EntityId);

    // Optional ids and ids among other objects go through the same path.
    Core::BinaryWriter optional;
    Core::BinarySerializationExtensions::WriteObjectIfExists(optional, &id, nullptr);
    Core::BinaryReader optionalReader(optional.Bytes());
    EXPECT_EQ(
        *Core::BinarySerializationExtensions::ReadObjectIfExists<EntityId>(optionalReader, nullptr),
        id);
    // A record of another class is refused before its body is read.
    const auto entity = Bytes({0xE9, 0x03, 0x10, 0x27, 0, 0, 30});
    Core::BinaryReader wrong(entity);
    EXPECT_THROW(Core::BinarySerializationExtensions::ReadObject<EntityId>(wrong, nullptr),
                 Core::InvalidCastError);
    // Position 2 means that just the alias, E9 03, was consumed; the guid and dimension bytes are
    // still unread when the cast error is thrown.
    EXPECT_EQ(wrong.Position(), 2u);
}

}  // namespace
