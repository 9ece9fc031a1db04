/*
 * Checks the links between entities and their controllers, scene objects and other entities.
 * EntityBindingsUtility makes or finds the controllers, while EntityReferenceUtility stores entity
 * ids under a context and later turns them back into controllers. Ids are what is saved, so
 * references survive a round trip, whereas controllers are made again on demand. The fixture's
 * blueprint 7 supplies plain entities that have a main controller but no scene object.
 */
#include <gtest/gtest.h>

#include "../controllers/ControllerTestSupport.h"
#include "framework/bindings/EntityReferenceUtility.h"
#include "framework/entities/references/MultiReferencesComponent.h"
#include "framework/entities/references/ReferencesComponent.h"
#include "framework/serialization/TypeAlias.h"
#include "support/LogCapture.h"

using namespace Core;
using namespace Testing;
using Platform::LogLevel;
using Platform::Engine::SceneObject;

namespace {

// A main controller class unrelated to RecordedMain, so a typed lookup for it on a blueprint 7
// entity has to fail.
class OtherMain : public MainController {
public:
    TypeAlias GetTypeAlias() const override { return TypeAlias::CenterController; }
};

class BindingsTest : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        // No listed controllers and no source, so nothing but the main controller gets linked
        // unless a test adds it.
        Blueprint(7, {}, nullptr);
    }
    EntityPresenters& Presenters() {
        return EntityBindingsUtility::BindingsOf(*general).Presenters();
    }
    // Counts just the bytes the component writes for itself through SaveBinary.
    static std::size_t SavedSize(const BinaryComponent& component) {
        BinaryWriter writer;
        const auto context = SerializationContext::Clone();
        component.SaveBinary(writer, &context);
        return writer.Bytes().size();
    }
};

TEST_F(BindingsTest, SecondLinksAreRefusedLoggedAndTheFirstStays) {
    Entity* entity = general->CreateEntity(7);
    LogCapture log;

    // This call creates the controller if there is none; ExistingMainController only looks. The
    // entity therefore already has its main controller when the second link is tried.
    IMainController* main = EntityBindingsUtility::MainController(*entity);
    EXPECT_FALSE(
        EntityBindingsUtility::LinkMainController(*entity, std::make_shared<RecordedMain>()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Уже есть IMainController для сущности Laboratory"));
    EXPECT_EQ(EntityBindingsUtility::ExistingMainController(*entity), main);

    SceneObject& first = scene.CreateObject("First");
    SceneObject& second = scene.CreateObject("Second");
    EXPECT_TRUE(EntityBindingsUtility::LinkSceneObject(*entity, &first));
    EXPECT_FALSE(EntityBindingsUtility::LinkSceneObject(*entity, &second));
    EXPECT_TRUE(log.Contains(LogLevel::Error, " – уже связан с First, пытаемся связать с Second"));
    EXPECT_EQ(EntityBindingsUtility::SceneObject(*entity), &first);
    // A destroyed object no longer holds the place.
    Platform::Engine::SceneManager::Destroy(first);
    EXPECT_EQ(EntityBindingsUtility::SceneObject(*entity), nullptr);
    EXPECT_TRUE(EntityBindingsUtility::LinkSceneObject(*entity, &second));

    auto& a = second.AddBehaviour<RecordedBehaviour>();
    auto& b = second.AddBehaviour<RecordedBehaviour>();
    // Controllers are linked by type alias, and both behaviours report BrainController, so the
    // second is refused even though it is another instance.
    EXPECT_TRUE(Presenters().LinkController(*entity, a));
    EXPECT_FALSE(Presenters().LinkController(*entity, b));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Контроллер типа RecordedBehaviour уже есть на Entity"));
    EXPECT_EQ(EntityBindingsUtility::GetExistingController(*entity, TypeAlias::BrainController),
              &a);
}

TEST_F(BindingsTest, TwoBehavioursOfOneClassOnTheObjectBindTheFirst) {
    auto& view = Template();
    // Template already carries one RecordedBehaviour; this adds the second.
    view.AddBehaviour<RecordedBehaviour>();
    Blueprint(9, {}, Source(SourceType::Project, &view));
    Entity* entity = general->CreateEntity(9);
    LogCapture log;
    // No part of this initialisation waits for a frame, so the task is complete on return without
    // running the loop.
    auto task = EntityBindingsUtility::MainController(*entity)->Initialize();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.Result());
    auto behaviours =
        EntityBindingsUtility::SceneObject(*entity)->GetBehaviours<RecordedBehaviour>();
    // Both behaviours stay on the object, but only the first one becomes a controller of the
    // entity.
    ASSERT_EQ(behaviours.size(), 2u);
    EXPECT_EQ(EntityBindingsUtility::GetAllControllersExceptMain(*entity),
              std::vector<IEntityController*>{behaviours[0]});
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Контроллер типа RecordedBehaviour уже есть на Entity"));
}

TEST_F(BindingsTest, TypedMainControllerOfAnotherClassIsNull) {
    Entity* entity = general->CreateEntity(7);
    LogCapture log;
    // A mismatch gives null and an error instead of a wrongly typed pointer, and the existing link
    // is left in place, as the last check shows.
    EXPECT_EQ(EntityBindingsUtility::MainController<OtherMain>(*entity), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "не является типом OtherMain, он является типом RecordedMain"));
    EXPECT_NE(EntityBindingsUtility::MainController<RecordedMain>(*entity), nullptr);
}

TEST_F(BindingsTest, MainControllersAreListedInLinkOrder) {
    Entity* a = general->CreateEntity(7);
    Entity* b = general->CreateEntity(7);
    Entity* c = general->CreateEntity(7);
    // Linked against the guid order: the dimension is disabled in this order.
    IMainController* mainC = EntityBindingsUtility::MainController(*c);
    IMainController* mainA = EntityBindingsUtility::MainController(*a);
    IMainController* mainB = EntityBindingsUtility::MainController(*b);
    EXPECT_EQ(Presenters().GetAllMainControllers(),
              (std::vector<IMainController*>{mainC, mainA, mainB}));
    // After Disable, asking again yields a main controller in a's old middle place, not at the
    // end, so the order is still c, a, b.
    mainA->Disable();
    IMainController* again = EntityBindingsUtility::MainController(*a);
    EXPECT_EQ(Presenters().GetAllMainControllers(),
              (std::vector<IMainController*>{mainC, again, mainB}));
    loop.RunFrame();
}

// Links follow the entity into another dimension. The pointer returned by MoveEntity is the one to
// use from then on, and the controller's own Entity() points to it too.
TEST_F(BindingsTest, MovingAnEntityCarriesItsLinks) {
    Entity* entity = general->CreateEntity(7);
    IMainController* main = EntityBindingsUtility::MainController(*entity);
    auto* rx = EntityBindingsUtility::GetOrCreateController(*entity, TypeAlias::RxController);
    const std::int32_t oldGuid = entity->Guid();
    Entity* moved = general->MoveEntity(*entity, *gameTemp);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(EntityBindingsUtility::ExistingMainController(*moved), main);
    EXPECT_EQ(EntityBindingsUtility::GetExistingController(*moved, TypeAlias::RxController), rx);
    EXPECT_EQ(main->Entity(), moved);
    // A bare entity with the old dimension and guid shows that no link was left behind under the
    // old identity.
    Entity stranger;
    stranger.SetDimension(DimensionName::General);
    stranger.SetGuid(oldGuid);
    EXPECT_EQ(EntityBindingsUtility::ExistingMainController(stranger), nullptr);
}

TEST_F(BindingsTest, SingleReferencesReplaceAndResolve) {
    Entity* owner = general->CreateEntity(7);
    Entity* first = general->CreateEntity(7);
    Entity* second = gameTemp->CreateEntity(7);
    // A null target is ignored so completely that not even the references component is created.
    EntityReferenceUtility::AddRef(*owner, nullptr, RefContext::Obelisk);
    EXPECT_EQ(owner->GetReferencesComponent(), nullptr);

    LogCapture log;
    EntityReferenceUtility::AddRef(*owner, first, RefContext::Obelisk);
    EntityReferenceUtility::AddRef(*owner, second, RefContext::Obelisk);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Уже есть связь с контекстом Obelisk между"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, " возможно это нормально, связь заменена на новую"));
    // One context holds one reference, so the second call replaces the first: the size stays 1 and
    // the lookup gives second, which lives in another dimension.
    ASSERT_EQ(owner->GetReferencesComponent()->references.size(), 1u);
    EXPECT_EQ(EntityReferenceUtility::GetRef(*owner, RefContext::Obelisk), second);
    EXPECT_EQ(EntityReferenceUtility::GetRef(*owner, RefContext::Corridor), nullptr);

    EntityReferenceUtility::AddRef(*owner, first, RefContext::Corridor);
    // Two contexts are now stored, giving 1 + 2 * 13 = 27 bytes: one byte in front, then 13 for
    // each reference.
    EXPECT_EQ(SavedSize(*owner->GetReferencesComponent()), 1u + 2 * 13);
    EXPECT_EQ(EntityReferenceUtility::RestoreLink<RecordedMain>(*owner, RefContext::Corridor),
              EntityBindingsUtility::MainController(*first));
    // A destroyed entity resolves to nothing.
    gameTemp->DestroyEntity(*second);
    EXPECT_EQ(EntityReferenceUtility::RestoreLink<RecordedMain>(*owner, RefContext::Obelisk),
              nullptr);
}

TEST_F(BindingsTest, MultiReferencesAppendAndResolveInOrder) {
    Entity* owner = general->CreateEntity(7);
    // Asking for a context with no references creates both the component and an empty list, and
    // hands that list out by reference.
    std::vector<EntityId>& empty =
        EntityReferenceUtility::GetContextReferences(*owner, RefContext::Block);
    EXPECT_TRUE(empty.empty());
    ASSERT_NE(owner->GetInstanceComponent(TypeAlias::MultiReferencesComponent), nullptr);

    Entity* a = general->CreateEntity(7);
    Entity* b = general->CreateEntity(7);
    EntityReferenceUtility::AddMultiRefs(*owner, {}, RefContext::Laboratory);
    // The list keeps order and duplicates: a stands in it twice, giving three ids.
    EntityReferenceUtility::AddMultiRefs(*owner, {a, b, a}, RefContext::Laboratory);
    auto& multi =
        *owner->GetComponent<MultiReferencesComponent>(TypeAlias::MultiReferencesComponent);
    // The empty Block list made above would add to the size. With it gone, one context remains: 12
    // bytes in front plus three ids of 7 bytes, 33 in all.
    multi.references.Remove(RefContext::Block);
    EXPECT_EQ(SavedSize(multi), 4u + 4 + 4 + 3 * 7);

    general->DestroyEntity(*b);
    // Results keep their positions, so a destroyed entity leaves a null at its index instead of
    // shortening the list, and callers must check each element. Both entries for a give the same
    // controller.
    auto mains = EntityReferenceUtility::RestoreLinks<RecordedMain>(*owner, RefContext::Laboratory);
    ASSERT_EQ(mains.size(), 3u);
    EXPECT_NE(mains[0], nullptr);
    EXPECT_EQ(mains[1], nullptr);
    EXPECT_EQ(mains[2], mains[0]);
}

TEST_F(BindingsTest, CreateAndLinkMakesReferencedEntitiesWithControllers) {
    Entity* owner = general->CreateEntity(7);
    auto* made = EntityReferenceUtility::CreateAndLink<RecordedMain>(*owner, *gameTemp, 7,
                                                                     RefContext::RecoveryChamber);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Entity()->GetDimensionName(), DimensionName::GameTemp);
    EXPECT_TRUE(made->FirstTimeInitialization());  // not initialised
    EXPECT_EQ(EntityReferenceUtility::GetRef(*owner, RefContext::RecoveryChamber), made->Entity());

    LogCapture log;
    // No blueprint has the id 404, so nothing is made and no reference is left under the context.
    EXPECT_EQ(EntityReferenceUtility::CreateAndLink<RecordedMain>(*owner, *general, 404,
                                                                  RefContext::Obelisk),
              nullptr);
    EXPECT_EQ(EntityReferenceUtility::GetRef(*owner, RefContext::Obelisk), nullptr);

    EXPECT_TRUE(EntityReferenceUtility::CreateAndLink<RecordedMain>(*owner, *general, 7, 0,
                                                                    RefContext::Block)
                    .empty());
    auto many = EntityReferenceUtility::CreateAndLink<RecordedMain>(*owner, *general, 7, 3,
                                                                    RefContext::Block);
    ASSERT_EQ(many.size(), 3u);
    const auto& ids = EntityReferenceUtility::GetContextReferences(*owner, RefContext::Block);
    ASSERT_EQ(ids.size(), 3u);
    // The returned controllers and the stored ids run in the same order.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(ids[i], many[i]->Entity()->EntityId());
}

TEST_F(BindingsTest, LinksAreRestoredFromSavedReferencesAfterALoad) {
    Entity* owner = general->CreateEntity(7);
    EntityReferenceUtility::CreateAndLink<RecordedMain>(*owner, *general, 7, RefContext::Obelisk);
    EntityReferenceUtility::CreateAndLink<RecordedMain>(*owner, *general, 7, 2, RefContext::Block);
    // Taken before the reload, because replacing general destroys the old dimension and leaves
    // owner dangling.
    const std::int32_t ownerGuid = owner->Guid();
    general = RoundTrip(*general);
    Entity* loaded = general->GetEntityById(ownerGuid);
    ASSERT_NE(loaded, nullptr);
    auto* single = EntityReferenceUtility::RestoreLink<RecordedMain>(*loaded, RefContext::Obelisk);
    ASSERT_NE(single, nullptr);
    // Guids are handed out in sequence: with owner at g, the Obelisk entity is g + 1 and the two
    // Block entities are g + 2 and g + 3.
    EXPECT_EQ(single->Entity(), general->GetEntityById(ownerGuid + 1));
    auto links = EntityReferenceUtility::RestoreLinks<RecordedMain>(*loaded, RefContext::Block);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[1]->Entity(), general->GetEntityById(ownerGuid + 3));
}

}  // namespace
