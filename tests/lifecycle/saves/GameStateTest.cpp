/*
 * Checks how a game state hands out its dimensions and how it survives being turned into bytes and
 * read back. Two helpers make the round trip and a third reduces the realms to a list of names, so
 * one comparison covers both content and order. Some tests use a local state, others the one on
 * the global game root, which the resolver reads and which must exist when the test body starts.
 * Hand-built bodies probe what the reader refuses, and the last test repeats the round trip at
 * size and through the autosave slot.
 */
#include <gtest/gtest.h>

#include "SavesTestSupport.h"
#include "framework/entities/DimensionsUtility.h"
#include "framework/serialization/BinaryReader.h"
#include "framework/serialization/BinarySerializerRuntime.h"
#include "framework/serialization/BinaryWriter.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/saves/SaveController.h"
#include "lifecycle/saves/SaveStates.h"

using namespace Testing;
using Core::DimensionName;
using Core::TypeAlias;
using Project::GameState;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes BytesOf(const GameState& state) {
    return Core::BinarySerializerRuntime::GetBytes({&state});
}

std::unique_ptr<GameState> Load(const Bytes& bytes) {
    return Core::BinarySerializerRuntime::LoadFromBytes<GameState>(bytes);
}

std::vector<DimensionName> RealmNames(const GameState& state) {
    std::vector<DimensionName> names;
    for (const auto& realm : state.Realms())
        names.push_back(realm->GetDimensionName());
    return names;
}

class GameStateTest : public SavesFixture {};

TEST_F(GameStateTest, RealmsAreSavedInTheOrderOfTheirFirstUse) {
    GameState state;
    AddGameEntity(state.General(), TypeAlias::GameInstance, 1);
    AddGameEntity(state.GetRealm(DimensionName::Realm1), TypeAlias::CenterController, 2);
    AddGameEntity(state.Temp(), TypeAlias::StaffController, 3);
    // General and Temp were filled too, but they have accessors of their own and do not count as
    // realms.
    EXPECT_EQ(RealmNames(*Load(BytesOf(state))), std::vector{DimensionName::Realm1});

    // The call is made for its side effect: first use creates the realm. Event1 stays empty and
    // must still be saved.
    state.GetRealm(DimensionName::Event1);
    // Compares addresses: adding Event1 must neither move Realm1 from index 0 nor replace the
    // object that callers may hold by reference.
    EXPECT_EQ(&state.GetRealm(DimensionName::Realm1), state.Realms()[0].get());
    auto loaded = Load(BytesOf(state));
    EXPECT_EQ(RealmNames(*loaded), (std::vector{DimensionName::Realm1, DimensionName::Event1}));
    EXPECT_EQ(loaded->General().EntitiesCount(), 1);
    EXPECT_EQ(loaded->GetRealm(DimensionName::Realm1).EntitiesCount(), 1);
    // The temporary dimension is never written: a loaded game starts with an empty one.
    EXPECT_EQ(loaded->Temp().EntitiesCount(), 0);
    EXPECT_EQ(loaded->Temp().GetDimensionName(), DimensionName::GameTemp);
}

TEST_F(GameStateTest, TheResolverFindsTheGameDimensionsOnTheGameRoot) {
    GameState& state = *Project::Game::GameState();
    EXPECT_EQ(&Core::DimensionsUtility::GetDimension(DimensionName::General), &state.General());
    EXPECT_EQ(&Core::DimensionsUtility::GetDimension(DimensionName::GameTemp), &state.Temp());
    // Resolving General and GameTemp created no realm, whereas resolving Realm2 below adds it to
    // the list.
    EXPECT_TRUE(state.Realms().empty());
    Core::Dimension& realm2 = Core::DimensionsUtility::GetDimension(DimensionName::Realm2);
    EXPECT_EQ(RealmNames(state), std::vector{DimensionName::Realm2});
    EXPECT_EQ(&realm2, &state.GetRealm(DimensionName::Realm2));
    EXPECT_EQ(&Core::DimensionsUtility::GetDimensionBroker(DimensionName::Realm2),
              Project::Game::MessageBroker());

    // The two lookups refuse the same names with different exception types. The dimension lookup
    // is caught by hand because its message is compared as well.
    for (DimensionName name : {DimensionName::Event2, DimensionName::None}) {
        try {
            Core::DimensionsUtility::GetDimension(name);
            ADD_FAILURE() << "resolved " << Core::DimensionNameToString(name);
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string("Нет Dimension для – ") + Core::DimensionNameToString(name));
        }
        EXPECT_THROW(Core::DimensionsUtility::GetDimensionBroker(name), std::out_of_range);
    }
    EXPECT_THROW(state.GetRealm(DimensionName::Event2), std::invalid_argument);
    // The refused Event2 left no entry behind; the list is as it was before the loop.
    EXPECT_EQ(RealmNames(state), std::vector{DimensionName::Realm2});

    // Comes last, because without a game even General no longer resolves.
    Project::Game::Disable();
    EXPECT_THROW(Core::DimensionsUtility::GetDimension(DimensionName::General),
                 std::invalid_argument);
    EXPECT_THROW(Core::DimensionsUtility::GetDimensionBroker(DimensionName::General),
                 std::out_of_range);
}

TEST_F(GameStateTest, DamagedBodiesAreRefused) {
    // [1000 General: counter 10000, no entity] then the realm part.
    const auto body = [](std::vector<std::uint8_t> realmPart, std::uint8_t generalName = 30) {
        // Everything before the realm part is fixed except the name byte of the general dimension,
        // so a case can damage one thing and keep the rest well formed.
        Core::BinaryWriter writer;
        writer.WriteUInt16(1007);
        writer.WriteInt32(1);
        writer.WriteInt32(0);
        writer.WriteUInt16(1010);
        writer.WriteUInt16(1000);
        writer.WriteByte(generalName);
        writer.WriteUInt16(1003);
        writer.WriteInt32(10000);
        writer.WriteInt32(0);
        Bytes bytes = writer.TakeBytes();
        bytes.insert(bytes.end(), realmPart.begin(), realmPart.end());
        return bytes;
    };
    // The same record shape that the writer above produces for General, as raw bytes. Index 2 is
    // the name byte.
    const Bytes emptyRealm = {0xE8, 0x03, 40, 0xEB, 0x03, 0x10, 0x27, 0, 0, 0, 0, 0, 0};
    // The count is passed apart from the records so that it can disagree with them.
    const auto realms = [&](std::int32_t count, std::vector<Bytes> records) {
        // Four bytes, lowest first: 1000000 is 0x000F4240 and gives 40 42 0F 00, while -1 gives
        // four FF bytes.
        Bytes part = {static_cast<std::uint8_t>(count & 0xFF),
                      static_cast<std::uint8_t>(count >> 8 & 0xFF),
                      static_cast<std::uint8_t>(count >> 16 & 0xFF),
                      static_cast<std::uint8_t>(count >> 24 & 0xFF)};
        for (const Bytes& record : records)
            part.insert(part.end(), record.begin(), record.end());
        return part;
    };
    Bytes generalAsRealm = emptyRealm;
    generalAsRealm[2] = 30;
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"a negative realm count", body(realms(-1, {}))},
        {"more realms than bytes", body(realms(1000000, {emptyRealm}))},
        {"a realm named General", body(realms(1, {generalAsRealm}))},
        {"one realm twice", body(realms(2, {emptyRealm, emptyRealm}))},
        {"a general dimension named Realm1", body(realms(0, {}), 40)},
        {"a record that is no dimension",
         body(realms(1, {Bytes{0xEB, 0x03, 0x10, 0x27, 0, 0, 0, 0, 0, 0}}))},
    };
    // The control: an undamaged body loads, so the refusals below come from the damage and not
    // from a slip in the hand-written layout.
    EXPECT_NO_THROW(Load(body(realms(1, {emptyRealm}))));
    for (const Case& c : cases)
        EXPECT_THROW(Load(c.bytes), Core::SerializationError) << c.name;
}

// Every entity, component and realm comes back: writing the loaded state gives the same bytes.
TEST_F(GameStateTest, AGameOfManyEntitiesRoundTripsExactly) {
    GameState& state = *Project::Game::GameState();
    for (int i = 0; i < 300; ++i)
        AddGameEntity(state.General(), TypeAlias::StaffController, i);
    const DimensionName realms[] = {DimensionName::Event1, DimensionName::Realm1,
                                    DimensionName::Realm2};
    // The array order is the order of first use, which the name check below expects. The numbers
    // do not overlap between realms: 0 to 2999, 10000 to 12999 and 20000 to 22999.
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 3000; ++i)
            AddGameEntity(state.GetRealm(realms[r]),
                          i % 2 ? TypeAlias::EngineerController : TypeAlias::CenterController,
                          r * 10000 + i);
    // Gaps in the guids, as destroyed entities leave them.
    Core::Dimension& realm1 = state.GetRealm(DimensionName::Realm1);
    // Leaves 2999 of the 3000 entities while the id counter stays where it was, so a reader that
    // derived the counter from the number of entities would be caught below.
    realm1.DestroyEntity(*realm1.GetEntityById(10005));

    const Bytes bytes = BytesOf(state);
    auto loaded = Load(bytes);
    EXPECT_EQ(BytesOf(*loaded), bytes);
    EXPECT_EQ(RealmNames(*loaded),
              (std::vector{DimensionName::Event1, DimensionName::Realm1, DimensionName::Realm2}));
    EXPECT_EQ(loaded->GetRealm(DimensionName::Realm1).EntitiesCount(), 2999);
    EXPECT_EQ(loaded->GetRealm(DimensionName::Realm1).Manager().EntityIdCounter(),
              realm1.Manager().EntityIdCounter());

    // The same through the autosave slot and its reader.
    ASSERT_TRUE(Run({std::make_shared<Project::CreateAutoSaveState>(false)})->IsCompleted());
    Saves().RefreshSaves();
    std::unique_ptr<GameState> read;
    // The callback moves the state into a local captured by reference, and the check after it
    // relies on the read having finished within this call.
    Saves().AutoSave()->ReadSaveData([&](auto, std::unique_ptr<GameState> gameState, auto error) {
        EXPECT_FALSE(error);
        read = std::move(gameState);
    });
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(BytesOf(*read), bytes);
}

}  // namespace
