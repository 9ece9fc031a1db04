/*
 * Exercises Core::Entity through its public calls: how it keeps components by alias, when it
 * answers from a blueprint, and which bytes it writes and accepts. The fixture installs a fresh
 * blueprint library for every test, so blueprints created in a test are the ones entities find by
 * id. Instance components belong to a single entity, while GetComponent can also hand out a
 * template shared by the entities of a blueprint. The later tests fix the byte layout, the depth
 * of a clone and the refusal of malformed storage.
 */
#include "framework/entities/Entity.h"

#include <gtest/gtest.h>

#include "EntityTestSupport.h"
#include "framework/entities/components/BlueprintComponent.h"
#include "framework/entities/components/InitializedComponent.h"
#include "framework/entities/components/InterruptionComponent.h"
#include "framework/entities/components/LockComponent.h"
#include "framework/entities/components/PictureComponent.h"
#include "framework/entities/components/TestComponent.h"
#include "framework/entities/references/ReferencesComponent.h"
#include "framework/serialization/BinarySerializerRuntime.h"
#include "framework/serialization/TypeAlias.h"

namespace {

using Core::Entity;
using Core::TypeAlias;
using Testing::Bytes;

class EntityTest : public Testing::EntityFixture {};

// Collects aliases in the order ForEachComponent visits them, without sorting, so comparing two
// results checks storage order as well as content.
std::vector<TypeAlias> Aliases(const Entity& entity) {
    std::vector<TypeAlias> aliases;
    entity.ForEachComponent([&](const Core::Component& c) { aliases.push_back(c.GetTypeAlias()); });
    return aliases;
}

TEST_F(EntityTest, NewEntityIsEmpty) {
    Entity entity;
    EXPECT_EQ(entity.Guid(), 0);
    EXPECT_EQ(entity.GetDimensionName(), Core::DimensionName::None);
    EXPECT_EQ(entity.ComponentCount(), 0);
    EXPECT_EQ(entity.Components().Capacity(), 20);
    // With no TypeComponent at all the type is None and nothing is thrown; a TypeComponent that
    // holds None is a different case and raises an error.
    EXPECT_EQ(entity.Type(), TypeAlias::None);
    EXPECT_EQ(entity.BlueprintId(), 0);
    EXPECT_EQ(entity.Blueprint(), nullptr);
    EXPECT_EQ(entity.ToString(), "NoBlueprint None None");
}

TEST_F(EntityTest, ComponentsStayInAscendingAliasOrderAndGetOrAddReuses) {
    Entity entity;
    // The lock goes in first although TypeComponent (5000) sorts before LockComponent (5012), so
    // the later insertions have to place components ahead of it.
    auto& lock = entity.GetOrAddLockComponent();
    entity.AddOrReplace(std::make_unique<Core::TypeComponent>(TypeAlias::CenterController));
    entity.GetOrAddComponent(TypeAlias::TestComponent);
    entity.GetOrAddInitializedComponent();
    // Compares addresses: the component object must stay where it is while others are inserted
    // around it, because callers keep references returned by the GetOrAdd methods.
    EXPECT_EQ(&entity.GetOrAddLockComponent(), &lock);
    EXPECT_EQ(Aliases(entity),
              (std::vector{TypeAlias::TypeComponent, TypeAlias::InitializedComponent,
                           TypeAlias::LockComponent, TypeAlias::TestComponent}));

    // AddOrReplace replaces without changing the count; Add of a present alias is refused.
    entity.AddOrReplace(std::make_unique<Core::TypeComponent>(TypeAlias::BlockController));
    EXPECT_EQ(entity.ComponentCount(), 4);
    EXPECT_EQ(entity.Type(), TypeAlias::BlockController);
    EXPECT_THROW(entity.AddInstanceComponent(TypeAlias::LockComponent), std::invalid_argument);
    EXPECT_EQ(entity.ComponentCount(), 4);

    // An alias without registered class adds nothing; a stored component of another class is
    // a cast error.
    EXPECT_EQ(entity.GetOrAddComponent(TypeAlias::NameComponent), nullptr);
    EXPECT_EQ(entity.AddInstanceComponent(TypeAlias::NameComponent), nullptr);
    EXPECT_THROW(entity.GetOrAddComponent<Core::TestComponent>(TypeAlias::LockComponent),
                 std::bad_cast);
}

TEST_F(EntityTest, StorageGrowsFromTwentyToForty) {
    Entity entity;
    // Aliases 30000 to 30020 make 21 distinct keys for one component class. The first 20 fill the
    // initial capacity and the 21st forces the growth to 40.
    for (int i = 0; i < 21; ++i)
        entity.AddInstanceComponent(static_cast<TypeAlias>(30000 + i),
                                    std::make_unique<Core::TestComponent>());
    EXPECT_EQ(entity.Components().Capacity(), 40);
    EXPECT_EQ(entity.ComponentCount(), 21);
}

TEST_F(EntityTest, TypeComponentWithoutAliasThrows) {
    Entity entity;
    entity.AddOrReplace(std::make_unique<Core::TypeComponent>(TypeAlias::None));
    try {
        entity.Type();
        // FAIL returns from the test instead of throwing invalid_argument, so a missing exception
        // can't be mistaken for the expected one.
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& error) {
        // The message says that the TypeAlias is not set. It is compared byte for byte, so
        // rewording it in the entity code breaks this test.
        EXPECT_STREQ(error.what(), "Не задан TypeAlias");
    }
}

// The picture exists only on the ancestor (id 100) and entities are made from the descendant (id
// 101), so finding it proves that the lookup climbs the chain.
TEST_F(EntityTest, ReadOnlyComponentsComeFromTheBlueprintChain) {
    auto& base = Blueprint("BaseRoom", 100, TypeAlias::GenericModuleController);
    auto& picture = base.Add(std::make_unique<Core::PictureComponent>());
    auto& room = library.Create("Room", 101);
    room.SetAncestor(100);
    room.Add(std::make_unique<Core::TestComponent>());

    auto first = room.CreateEntity();
    auto second = room.CreateEntity();
    Core::Component* shared = first->GetComponent(TypeAlias::PictureComponent);
    // The result is the blueprint's template itself, not a copy: both entities return the same
    // pointer. Changing the component through one entity would therefore show in the other.
    EXPECT_EQ(shared, picture.Template());
    EXPECT_EQ(second->GetComponent(TypeAlias::PictureComponent), shared);
    // The instance lookup doesn't consult the blueprint, so it tells an entity's own components
    // from inherited ones.
    EXPECT_EQ(first->GetInstanceComponent(TypeAlias::PictureComponent), nullptr);
    EXPECT_EQ(first->GetComponent(TypeAlias::CenterSettings), nullptr);

    // A loaded entity has no cache and finds its blueprint again by id.
    auto bytes = Core::BinarySerializerRuntime::GetBytes({first.get()});
    auto loaded = Core::BinarySerializerRuntime::LoadFromBytes<Entity>(bytes);
    EXPECT_EQ(loaded->GetComponent(TypeAlias::PictureComponent), shared);
    // The name comes from the entity's own blueprint, but the type comes from the ancestor, the
    // only place where this test puts a TypeComponent.
    EXPECT_EQ(loaded->ToString(), "Room GenericModuleController None");

    // Without a blueprint the read-only answer is null.
    Entity bare;
    EXPECT_EQ(bare.GetComponent(TypeAlias::PictureComponent), nullptr);
}

TEST_F(EntityTest, BodyIsGuidDimensionFlagAndStorage) {
    auto entity = Typed(TypeAlias::TestMainController);
    entity->SetGuid(10000);
    entity->SetDimension(Core::DimensionName::General);
    Core::BinaryWriter writer;
    Core::BinarySerializerRuntime::Serialize(*entity, writer, nullptr);
    // Little-endian layout: type alias 0x03E9 written by Serialize, guid 0x2710 = 10000, dimension
    // 0x1E, unique flag 0, then the storage with its alias 0x03EE, capacity 20 and count 1. The
    // single record is alias 0x1388 = 5000 followed by its body, the stored type 0x2717 = 10007. A
    // change to any of these fields makes existing saves unreadable.
    EXPECT_EQ(writer.Bytes(), Bytes({0xE9, 0x03, 0x10, 0x27, 0x00, 0x00, 0x1E, 0x00, 0xEE, 0x03,
                                     0x14, 0x01, 0x88, 0x13, 0x17, 0x27}));
}

TEST_F(EntityTest, SaveLoadKeepsEverythingAndCloneIsDeep) {
    auto entity = Typed(TypeAlias::CenterController);
    entity->SetGuid(10042);
    entity->SetDimension(Core::DimensionName::Realm1);
    entity->SetUnique(true);
    entity->GetOrAddLockComponent().lockSource = {10001, Core::DimensionName::General};
    // This reference is used again after another component has been added and the entity cloned,
    // which relies on components keeping their address.
    auto& init = entity->GetOrAddInitializedComponent();
    init.initializedControllers = {TypeAlias::RxController, TypeAlias::DisposableController};
    init.involveSceneObject = true;
    init.mode = Core::SceneObjectInitializationMode::Injected;
    entity->AddOrReplace(std::make_unique<Core::InterruptionComponent>("Cancel"));

    auto copy = entity->Clone();
    EXPECT_EQ(copy->Guid(), 10042);
    EXPECT_EQ(copy->GetDimensionName(), Core::DimensionName::Realm1);
    EXPECT_TRUE(copy->IsUnique());
    EXPECT_EQ(Aliases(*copy), Aliases(*entity));
    // Different addresses show that the clone owns its own lock component; the next check shows
    // that the values still match.
    EXPECT_NE(copy->GetInstanceComponent(TypeAlias::LockComponent),
              entity->GetInstanceComponent(TypeAlias::LockComponent));
    EXPECT_EQ(copy->GetOrAddLockComponent().lockSource,
              (Core::EntityId{10001, Core::DimensionName::General}));
    const auto& copiedInit = copy->GetOrAddInitializedComponent();
    // The test never sets this flag, so the expected true is the component's default carried
    // through the clone.
    EXPECT_TRUE(copiedInit.firstTimeInitialization);
    EXPECT_TRUE(copiedInit.involveSceneObject);
    EXPECT_EQ(copiedInit.mode, Core::SceneObjectInitializationMode::Injected);
    EXPECT_EQ(copiedInit.initializedControllers, init.initializedControllers);
    EXPECT_EQ(copy->GetComponent<Core::InterruptionComponent>(TypeAlias::InterruptionComponent)
                  ->interruptionContext,
              "Cancel");
}

TEST_F(EntityTest, DamagedStorageIsALoadError) {
    // Storage records out of order (5012 before 5000), twice the same alias, an alias no class
    // carries, and a record of a class that is no component.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> storage;
    };
    // Each storage starts with alias 0x03EE, capacity 20 and a record count. In the first case
    // 0x1394 = 5012 carries a complete entity id before 0x1388 = 5000, so only the order is wrong.
    // In the last case the count claims 200 records while just one two-byte alias follows.
    const Case cases[] = {
        {"out of order", Bytes({0xEE, 0x03, 20, 2, 0x94, 0x13, 0xEA, 0x03, 0x10, 0x27, 0x00, 0x00,
                                0x1E, 0x88, 0x13, 0x01, 0x00})},
        {"twice", Bytes({0xEE, 0x03, 20, 2, 0x88, 0x13, 0x01, 0x00, 0x88, 0x13, 0x02, 0x00})},
        {"unregistered alias", Bytes({0xEE, 0x03, 20, 1, 0xFF, 0xFF})},
        {"not a component",
         Bytes({0xEE, 0x03, 20, 1, 0xEC, 0x03, 0, 0, 0, 0, 0xEA, 0x03, 0x10, 0x27, 0, 0, 0x1E})},
        {"count beyond the bytes", Bytes({0xEE, 0x03, 20, 200, 0x20, 0x4E})},
    };
    for (const auto& c : cases) {
        // A valid start shared by the cases: guid 10000, dimension 0x1E and unique flag 0. There
        // is no leading entity alias, because LoadBinary is called directly and expects the body
        // alone.
        std::vector<std::uint8_t> body = Bytes({0x10, 0x27, 0, 0, 0x1E, 0});
        body.insert(body.end(), c.storage.begin(), c.storage.end());
        Core::BinaryReader reader(body);
        // A new blank entity per case keeps a half-finished load from influencing the next one.
        Entity entity{Core::BlankTag{}};
        EXPECT_THROW(entity.LoadBinary(reader, nullptr), Core::SerializationError) << c.name;
    }
}

}  // namespace
