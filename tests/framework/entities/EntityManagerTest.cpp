/*
 * Tests the table of entities behind a dimension: how it hands out guids, fills slots, files
 * entities by type, and saves and loads all of that. Guids come from a counter that starts at
 * 10000 and goes up, while slots are reused, so the order of the table and the order of the guids
 * drift apart, and many checks compare exact guid lists to catch this. Other tests move entities
 * between dimensions together with their links, save selected types through a filter, and load
 * hand-written bodies that break one rule at a time.
 */
#include "framework/entities/EntityManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "EntityTestSupport.h"
#include "framework/entities/Dimension.h"
#include "framework/serialization/BinarySerializerRuntime.h"
#include "framework/serialization/SerializationError.h"
#include "framework/serialization/TypeAlias.h"
#include "support/LogCapture.h"

namespace {

using Core::Dimension;
using Core::DimensionName;
using Core::Entity;
using Core::TypeAlias;

constexpr TypeAlias Rooms = TypeAlias::GenericModuleController;
constexpr TypeAlias Staff = TypeAlias::EngineerController;
constexpr TypeAlias Blocks = TypeAlias::BlockController;

class EntityManagerTest : public Testing::EntityFixture {
protected:
    // Lists guids in table order, which shows the slot an entity took. After a freed slot is
    // reused this is no longer ascending.
    std::vector<std::int32_t> Guids(const Dimension& dimension) {
        std::vector<std::int32_t> guids;
        for (Entity* entity : dimension.GetAllEntities())
            guids.push_back(entity->Guid());
        return guids;
    }
    static std::vector<std::int32_t> GuidsOf(const std::vector<Entity*>& entities) {
        std::vector<std::int32_t> guids;
        for (Entity* entity : entities)
            guids.push_back(entity->Guid());
        return guids;
    }
    // Saves the dimension with the context and reads it back.
    static std::unique_ptr<Dimension> RoundTrip(const Dimension& dimension,
                                                const Core::SerializationContext& context) {
        // The same context goes to both directions, since it can change what is written and how
        // that is to be read.
        Core::BinaryWriter writer;
        Core::BinarySerializerRuntime::Serialize(dimension, writer, &context);
        Core::BinaryReader reader(writer.Bytes());
        return Core::BinarySerializerRuntime::Deserialize<Dimension>(reader, &context);
    }
};

TEST_F(EntityManagerTest, GuidsStartAt10000AndFreedSlotsAreReusedInOrder) {
    Dimension general(DimensionName::General);
    for (int i = 0; i < 3; ++i)
        general.AddEntity(Typed(Rooms));
    EXPECT_EQ(Guids(general), (std::vector{10000, 10001, 10002}));

    // Frees the second slot. The next entity takes that slot but not its guid: the counter moves
    // on to 10003, so an id kept for the destroyed entity cannot match the new one.
    general.DestroyEntity(*general.GetEntityById(10001));
    Entity& added = general.AddEntity(Typed(Staff));
    EXPECT_EQ(added.Guid(), 10003);
    EXPECT_EQ(added.GetDimensionName(), DimensionName::General);
    EXPECT_EQ(Guids(general), (std::vector{10000, 10003, 10002}));
    EXPECT_EQ(GuidsOf(general.GetEntitiesByType(Rooms)), (std::vector{10000, 10002}));
    EXPECT_TRUE(general.GetEntitiesByType(Blocks).empty());

    general.Purge();
    EXPECT_EQ(general.EntitiesCount(), 0);
    // Purging resets the counter as well as the table, so numbering starts again at 10000.
    EXPECT_EQ(general.AddEntity(Typed(Rooms)).Guid(), 10000);
}

TEST_F(EntityManagerTest, AddRefusesEntitiesWithoutAliasAndSecondUniques) {
    Dimension general(DimensionName::General);
    auto unique = Typed(Rooms);
    unique->SetUnique(true);
    general.AddEntity(std::move(unique));
    auto second = Typed(Rooms);
    second->SetUnique(true);
    // Uniqueness is per type, and the second unique Rooms entity is refused by an exception.
    EXPECT_THROW(general.AddEntity(std::move(second)), std::invalid_argument);
    EXPECT_THROW(general.AddEntity(Typed(TypeAlias::None)), std::invalid_argument);
    EXPECT_EQ(general.EntitiesCount(), 1);
    // The counter has moved by one, for the single accepted entity. Refused adds use up no guid.
    EXPECT_EQ(general.Manager().EntityIdCounter(), 10001);
    // An entity without TypeComponent is filed under None.
    general.AddEntity(std::make_unique<Entity>());
    EXPECT_EQ(general.GetEntitiesByType(TypeAlias::None).size(), 1u);
}

TEST_F(EntityManagerTest, DestroyAfterATypeChangeLeavesNoStaleEntry) {
    Dimension general(DimensionName::General);
    Entity& entity = general.AddEntity(Typed(Rooms));
    // The type changes while the entity is in the table, so the type it was filed under and its
    // current type differ at the time of destruction. An entry left in either list would point to
    // a destroyed entity.
    entity.GetTypeComponent()->SetAlias(Staff);
    general.DestroyEntity(entity);
    EXPECT_TRUE(general.GetEntitiesByType(Rooms).empty());
    EXPECT_TRUE(general.GetEntitiesByType(Staff).empty());
}

TEST_F(EntityManagerTest, CreateFromBlueprintAndFindByBlueprint) {
    Blueprint("Lab", 501, Rooms);
    Dimension realm(DimensionName::Realm1);
    Testing::LogCapture log;
    // An unknown blueprint id gives null and one logged error instead of an exception, and the
    // table stays as it was.
    EXPECT_EQ(realm.CreateEntity(999), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(realm.EntitiesCount(), 0);
    Entity* lab = realm.CreateEntity(501);
    ASSERT_NE(lab, nullptr);
    EXPECT_EQ(lab->BlueprintId(), 501);
    EXPECT_EQ(realm.GetEntityByBlueprint(501), lab);
    // Id 0 finds no entity, even though the table is not empty.
    EXPECT_EQ(realm.GetEntityByBlueprint(0), nullptr);
    EXPECT_EQ(realm.ToString(), "Realm1, 1 Entities");
    // An entity creator clones itself.
    Entity* copy = realm.CreateEntity(static_cast<const Core::IEntityCreator*>(lab));
    EXPECT_EQ(copy->Guid(), 10001);
    EXPECT_EQ(realm.CreateEntity(static_cast<const Core::IEntityCreator*>(nullptr)), nullptr);
}

// Bindings that remember one text per guid, to see links follow a moved entity.
class RecordingBindings : public Core::IEntityBindings {
public:
    // Carries the text while the entity is between two dimensions, when neither map has an entry
    // for it.
    struct Links : Core::IDetachedLinks {
        std::string text;
    };
    std::map<std::int32_t, std::string> links;

    // Looks the links up by the entity's guid, so it has to run while the entity still has its old
    // one. The text is copied before the entry is erased, and null means there was nothing to
    // detach.
    std::unique_ptr<Core::IDetachedLinks> Detach(const Entity& entity) override {
        const auto it = links.find(entity.Guid());
        if (it == links.end()) return nullptr;
        auto detached = std::make_unique<Links>();
        detached->text = it->second;
        links.erase(it);
        return detached;
    }
    // Files the text under the guid the entity has at this moment, so it has to run after
    // renumbering. Null links make the cast give null, and nothing is stored.
    void Attach(const Entity& entity, std::unique_ptr<Core::IDetachedLinks> detached) override {
        if (auto* typed = dynamic_cast<Links*>(detached.get())) links[entity.Guid()] = typed->text;
    }
};

TEST_F(EntityManagerTest, MoveEntityRenumbersAndRelinks) {
    // Holds plain pointers, as the bindings themselves are handed over to whoever calls the
    // factory. They are used here while both dimensions are alive.
    std::map<DimensionName, RecordingBindings*> made;
    // Installed before either dimension is constructed, so that both get recording bindings. The
    // factory in force until now is kept, to be put back at the end.
    auto previous = Dimension::SetBindingsFactory([&](Dimension& dimension) {
        auto bindings = std::make_unique<RecordingBindings>();
        made[dimension.GetDimensionName()] = bindings.get();
        return bindings;
    });
    Dimension general(DimensionName::General);
    Dimension realm(DimensionName::Realm1);
    for (int i = 0; i < 3; ++i)
        general.AddEntity(Typed(Rooms));
    // Forty entities use up guids 10000 to 10039 in realm. Guid 10002 is thus taken there, and the
    // moved entity must be renumbered to 10040.
    for (int i = 0; i < 40; ++i)
        realm.AddEntity(Typed(Staff));
    made[DimensionName::General]->links[10002] = "main, others, scene object";

    Entity* moved = general.MoveEntity(*general.GetEntityById(10002), realm);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->Guid(), 10040);
    EXPECT_EQ(moved->GetDimensionName(), DimensionName::Realm1);
    EXPECT_EQ(realm.GetEntityById(10040), moved);
    EXPECT_EQ(general.GetEntityById(10002), nullptr);
    // Empty on the old side and present under 10040 on the new one: the links were moved, not
    // copied.
    EXPECT_TRUE(made[DimensionName::General]->links.empty());
    EXPECT_EQ(made[DimensionName::Realm1]->links[10040], "main, others, scene object");
    EXPECT_EQ(GuidsOf(realm.GetEntitiesByType(Rooms)), (std::vector{10040}));

    // A refused move changes nothing.
    auto unique = Typed(Blocks);
    unique->SetUnique(true);
    realm.AddEntity(std::move(unique));
    auto other = Typed(Blocks);
    other->SetUnique(true);
    Entity& blocked = general.AddEntity(std::move(other));
    // Realm already has a unique Blocks entity, so the move must be refused before anything is
    // detached or taken out. Afterwards the same object is still found in general under its guid.
    EXPECT_THROW(general.MoveEntity(blocked, realm), std::invalid_argument);
    EXPECT_EQ(general.GetEntityById(blocked.Guid()), &blocked);
    // The factory is shared by all dimensions and captures the local map by reference. Left in
    // place, it would write to a destroyed map when a later test makes a dimension.
    Dimension::SetBindingsFactory(std::move(previous));
}

TEST_F(EntityManagerTest, SaveAndLoadKeepGuidsCounterAndOrder) {
    Dimension general(DimensionName::General);
    for (TypeAlias type : {Rooms, Staff, Rooms, Blocks, Staff})
        general.AddEntity(Typed(type));
    general.DestroyEntity(*general.GetEntityById(10001));
    general.AddEntity(Typed(Staff));  // 10005 takes the slot of 10001

    const auto loaded = RoundTrip(general, Core::SerializationContext::Clone());
    EXPECT_EQ(loaded->GetDimensionName(), DimensionName::General);
    // The table is saved in slot order, so 10005 comes back in second place, where 10001 used to
    // be.
    EXPECT_EQ(Guids(*loaded), (std::vector{10000, 10005, 10002, 10003, 10004}));
    // The counter is restored as well, and so the next entity gets 10006 and not a number already
    // in use.
    EXPECT_EQ(loaded->Manager().EntityIdCounter(), 10006);
    // After loading, the list of a type follows the slots, which puts 10005 before 10004.
    EXPECT_EQ(GuidsOf(loaded->GetEntitiesByType(Staff)), (std::vector{10005, 10004}));
    EXPECT_EQ(loaded->AddEntity(Typed(Rooms)).Guid(), 10006);
}

TEST_F(EntityManagerTest, CustomFiltersWriteOnlyTheChosenTypesInByTypeOrder) {
    Dimension general(DimensionName::General);
    for (TypeAlias type : {Rooms, Staff, Rooms, Blocks, Staff})
        general.AddEntity(Typed(type));
    struct Case {
        const char* key;
        std::vector<TypeAlias> types;
        std::vector<std::int32_t> expected;
    };
    // The table holds Rooms 10000 and 10002, Staff 10001 and 10004, Blocks 10003. Both known keys
    // write type by type, in the order Rooms, Staff, Blocks, whatever order the filter lists:
    // {Blocks, Rooms} still gives 10000, 10002, 10003. An empty ExceptTypes excludes nothing but
    // is still grouped by type, whereas an unknown key leaves the plain slot order.
    const Case cases[] = {
        {"StripToTypes", {Staff}, {10001, 10004}},
        {"StripToTypes", {Blocks, Rooms}, {10000, 10002, 10003}},
        {"ExceptTypes", {Rooms}, {10001, 10004, 10003}},
        {"ExceptTypes", {}, {10000, 10002, 10001, 10004, 10003}},
        {"OtherKey", {Rooms}, {10000, 10001, 10002, 10003, 10004}},
    };
    for (const auto& c : cases) {
        const Core::EntitySaveFilter filter{{c.key, c.types}};
        // The context receives the filter's address, so the filter is declared first and outlives
        // it.
        const Core::SerializationContext context(Core::SerializationIntention::Custom, 0, &filter);
        Core::BinaryWriter writer;
        general.Manager().SaveBinary(writer, &context);
        Core::BinaryReader counts(writer.Bytes());
        // The body begins with the counter and then the number of entities. The counter is 10005
        // whatever the filter drops, while the number matches the entities actually written.
        EXPECT_EQ(counts.ReadInt32(), 10005);
        EXPECT_EQ(counts.ReadInt32(), static_cast<std::int32_t>(c.expected.size())) << c.key;
        const auto loaded = RoundTrip(general, context);
        EXPECT_EQ(Guids(*loaded), c.expected) << c.key;
    }
    // The filter is only read under the Custom intention.
    const Core::EntitySaveFilter filter{{"StripToTypes", {Staff}}};
    const Core::SerializationContext clone(Core::SerializationIntention::Clone, 0, &filter);
    // The filter would keep just the two Staff entities; under Clone all five are written.
    EXPECT_EQ(RoundTrip(general, clone)->EntitiesCount(), 5);
}

// Manager bodies written by hand, as a damaged file could hold them.
std::vector<std::uint8_t> ManagerBody(std::int32_t counter, std::int32_t count,
                                      const std::vector<std::unique_ptr<Entity>>& entities) {
    Core::BinaryWriter writer;
    // Writes the layout the manager reads, counter, count, then the entities, without comparing
    // count to the list, so that a body can contradict itself.
    writer.WriteInt32(counter);
    writer.WriteInt32(count);
    for (const auto& entity : entities)
        entity->SaveBinary(writer, nullptr);
    return writer.TakeBytes();
}

TEST_F(EntityManagerTest, DamagedManagerIsALoadError) {
    // Guid and dimension are set by hand because no manager files these entities, which also
    // allows combinations that adding would refuse.
    auto at = [&](std::int32_t guid, TypeAlias type, bool unique = false) {
        auto entity = Typed(type);
        entity->SetGuid(guid);
        entity->SetDimension(DimensionName::General);
        entity->SetUnique(unique);
        return entity;
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    {
        std::vector<std::unique_ptr<Entity>> list;
        list.push_back(at(10000, Rooms));
        list.push_back(at(10000, Staff));
        // The counter 10001 is above the guid and the count matches, which leaves the repeated
        // guid as the one defect.
        cases.push_back({"duplicate guid", ManagerBody(10001, 2, list)});
    }
    {
        std::vector<std::unique_ptr<Entity>> list;
        list.push_back(at(10000, Rooms));
        list.push_back(at(10007, Staff));
        // The largest guid is 10007, so the counter would have to be at least 10008. Accepting
        // 10007 would hand the same guid out again on the next add.
        cases.push_back({"counter not above the largest guid", ManagerBody(10007, 2, list)});
    }
    {
        std::vector<std::unique_ptr<Entity>> list;
        list.push_back(at(10000, TypeAlias::None));
        cases.push_back({"TypeComponent holding None", ManagerBody(10001, 1, list)});
    }
    {
        std::vector<std::unique_ptr<Entity>> list;
        list.push_back(at(10000, Rooms, true));
        list.push_back(at(10001, Rooms, true));
        // The rule enforced when adding holds for loading too, so a file cannot bring in two
        // unique Rooms entities.
        cases.push_back({"two unique entities of a type", ManagerBody(10002, 2, list)});
    }
    {
        std::vector<std::unique_ptr<Entity>> list;
        list.push_back(at(10000, Rooms));
        // All three bodies hold one entity. A count of 2 runs out of data, 2147483647 must not be
        // trusted for sizing the table, and -1 must not pass as an empty one.
        cases.push_back({"count above the entities present", ManagerBody(10001, 2, list)});
        cases.push_back({"huge count", ManagerBody(10001, 0x7FFFFFFF, list)});
        cases.push_back({"negative count", ManagerBody(10001, -1, list)});
    }
    for (const auto& c : cases) {
        // A new manager for every case, so that whatever a failed load leaves behind cannot affect
        // the next one.
        Core::EntityManager manager(Core::BlankTag{});
        Core::BinaryReader reader(c.bytes);
        EXPECT_THROW(manager.LoadBinary(reader, nullptr), Core::SerializationError) << c.name;
    }
    // An empty table accepts any counter.
    Core::EntityManager empty(Core::BlankTag{});
    const auto bytes = ManagerBody(10000, 0, {});
    Core::BinaryReader reader(bytes);
    empty.LoadBinary(reader, nullptr);
    // With no guid to compare against, the rule that the counter exceeds the largest guid has
    // nothing to check, and the starting value 10000 is taken as it is.
    EXPECT_EQ(empty.EntityIdCounter(), 10000);
}

}  // namespace
