/*
 * Checks the life of a main controller, from its creation for an entity through initialisation to
 * disabling, purging or the end of the entity, and the factory calls that make it. Recorded
 * controllers, behaviours and sources write to a shared Journal(), so a test can compare the whole
 * order of steps and not just the end state. Sources and controllers that wait a frame keep the
 * initialisation task open until loop.RunFrame(), which lets a test disable or free things in the
 * middle. The journal and the static switches of StaffController are shared state, so they are
 * cleared or reset between parts that must not mix.
 */
#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "framework/controllers/ECF.h"
#include "framework/controllers/EntityDisableUtility.h"
#include "framework/reactive/DisposableController.h"
#include "framework/reactive/EcsReactiveExtensions.h"
#include "framework/reactive/RxController.h"
#include "framework/serialization/TypeAlias.h"
#include "support/LogCapture.h"

using namespace Core;
using namespace Testing;
using Platform::Engine::Ref;
using Platform::Engine::SceneObject;
using Strings = std::vector<std::string>;

namespace {

class MainControllerTest : public ControllerFixture {
protected:
    // The types of the entity's other controllers, in the order of linking.
    static std::vector<TypeAlias> OtherAliases(const Entity& entity) {
        std::vector<TypeAlias> aliases;
        for (IEntityController* controller :
             EntityBindingsUtility::GetAllControllersExceptMain(entity))
            aliases.push_back(controller->GetTypeAlias());
        return aliases;
    }
};

TEST_F(MainControllerTest, FirstInitialisationCreatesFetchesBindsAndRunsTheCreatedBranch) {
    SceneObject& view = Template();
    // This source delivers its object a frame later, which keeps the task open long enough to
    // check what exists before the object arrives.
    auto source = Source<NextFrameSource>(SourceType::Project, &view);
    Blueprint(
        7, {TypeAlias::RxController, TypeAlias::DisposableController, TypeAlias::StaffController},
        source);
    Entity* entity = general->CreateEntity(7);
    auto* main = EntityBindingsUtility::MainController<RecordedMain>(*entity);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->FirstTimeInitialization());

    auto task = main->Initialize();
    // The listed controllers exist before the scene object is asked for.
    EXPECT_EQ(Journal(), Strings{"fetch"});
    EXPECT_EQ(OtherAliases(*entity),
              (std::vector{TypeAlias::RxController, TypeAlias::DisposableController,
                           TypeAlias::StaffController}));
    EXPECT_FALSE(task.IsCompleted());
    loop.RunFrame();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.Result());

    // Every init comes before the first created hook, so a hook can rely on the recorded
    // controllers and behaviours being initialised. Plain controllers go before behaviours in both
    // rounds, and the main controller's own hook follows theirs. RxController and
    // DisposableController are linked but write no entries.
    EXPECT_EQ(Journal(), (Strings{"fetch", "prime", "StaffController init", "Behaviour init",
                                  "before created", "component created", "StaffController created",
                                  "Behaviour created", "main created", "finish"}));
    SceneObject* copy = main->SceneObject();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &view);
    EXPECT_EQ(copy->Name(), "LabView");
    EXPECT_EQ(copy->localPosition, (Platform::Vector3{1, 2, 3}));
    EXPECT_EQ(EntityBindingsUtility::SceneObject(*entity), copy);
    auto* behaviour = copy->GetBehaviour<RecordedBehaviour>();
    EXPECT_EQ(behaviour->Entity(), entity);
    // The behaviour sits on the copied object, so it can be linked only after the fetch and ends
    // up behind the three controllers of the blueprint.
    EXPECT_EQ(OtherAliases(*entity).back(), TypeAlias::BrainController);
    // The flag was true before Initialize() and is cleared by a successful run; it decides between
    // the created and the loaded hooks.
    EXPECT_FALSE(main->FirstTimeInitialization());
}

TEST_F(MainControllerTest, AfterSaveAndLoadTheSameEntityRunsTheLoadedBranch) {
    Blueprint(7, {TypeAlias::StaffController}, Source(SourceType::Project, &Template()));
    Entity* entity = general->CreateEntity(7);
    // The guid is kept by value because replacing general below frees the old dimension together
    // with this entity, after which the pointer must not be used.
    const std::int32_t guid = entity->Guid();
    auto first = EntityBindingsUtility::MainController(*entity)->Initialize();
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_TRUE(first.Result());

    std::unique_ptr<Dimension> loaded = RoundTrip(*general);
    general = std::move(loaded);  // the resolver now answers the loaded dimension
    // Drops the entries of the first initialisation, so the comparison below covers the loaded
    // entity alone.
    Journal().clear();
    Entity* again = general->GetEntityById(guid);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(EntityBindingsUtility::ExistingMainController(*again), nullptr);  // never saved
    auto second = EntityBindingsUtility::MainController(*again)->Initialize();
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_TRUE(second.Result());
    // The order is that of a first initialisation with loaded hooks in place of created ones. The
    // plain source writes no "fetch" entry, yet "Behaviour init" shows that the object was fetched
    // and bound again.
    EXPECT_EQ(Journal(), (Strings{"prime", "StaffController init", "Behaviour init",
                                  "before loaded", "component loaded", "StaffController loaded",
                                  "Behaviour loaded", "main loaded", "finish"}));
}

TEST_F(MainControllerTest, DisableRunsOnceByPriorityAndGivesTheObjectBack) {
    // QueueController is listed second but must be disabled first, so the order checked below
    // cannot come from the blueprint's order alone.
    Blueprint(
        7, {TypeAlias::StaffController, TypeAlias::QueueController, TypeAlias::CanteenController},
        Source(SourceType::Project, &Template()));
    Entity* entity = general->CreateEntity(7);
    auto* main = EntityBindingsUtility::MainController<RecordedMain>(*entity);
    auto task = main->Initialize();
    ASSERT_TRUE(task.IsCompleted());
    // Taken before disabling, since the main controller lets go of its object there; the Ref then
    // tells whether the copy itself was destroyed.
    Ref<SceneObject> copy(main->SceneObject());
    ASSERT_TRUE(copy);

    int preDestroys = 0;
    bool completed = false;
    auto subscription = EcsReactiveExtensions::OnPreDestroy(*main).Subscribe(
        [&](IMainController* destroyable) {
            EXPECT_EQ(destroyable, main);
            ++preDestroys;
        },
        [&] { completed = true; });
    Journal().clear();

    main->Disable();
    // The second call must change nothing: the journal still holds one entry per controller, and
    // the pre-destroy callback has run once.
    main->Disable();
    // Subscriptions tied to the entity (100) first, then behaviours (98), plain controllers,
    // the message hub (0) last.
    EXPECT_EQ(Journal(), (Strings{"QueueController disable", "Behaviour disable",
                                  "StaffController disable", "CanteenController disable"}));
    EXPECT_EQ(preDestroys, 1);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(copy);  // a copy of a template is destroyed when given back
    EXPECT_EQ(EntityBindingsUtility::ExistingMainController(*entity), nullptr);
    EXPECT_TRUE(EntityBindingsUtility::GetAllControllersExceptMain(*entity).empty());
    EXPECT_EQ(EntityBindingsUtility::SceneObject(*entity), nullptr);
    // The entity stays; asking again makes a new controller.
    EXPECT_EQ(general->GetEntityById(entity->Guid()), entity);
    EXPECT_NE(EntityBindingsUtility::MainController(*entity), nullptr);
    // The old pointer is only compared, not followed. The retired controller keeps its memory
    // until the frame below ends, so the new controller cannot land on the same address and make
    // this check fail by chance.
    EXPECT_NE(EntityBindingsUtility::ExistingMainController(*entity), main);
    loop.RunFrame();  // the retired controller is freed at the end of the frame
}

TEST_F(MainControllerTest, DisableDuringTheSceneObjectWaitGivesItBackAndYieldsFalse) {
    SceneObject& existing = scene.CreateObject("Reception");
    existing.AddBehaviour<RecordedBehaviour>();
    // Starts inactive, as an existing object does before it is handed out; the fetch switches it
    // on and giving it back must restore this state.
    existing.SetActive(false);
    Blueprint(7, {TypeAlias::StaffController},
              Source<NextFrameSource>(SourceType::ExistingObject, &existing));
    Entity* entity = general->CreateEntity(7);
    auto* main = EntityBindingsUtility::MainController<RecordedMain>(*entity);
    auto task = main->Initialize();
    // The fetch is already under way and is not cut short by disabling. The task resumes in the
    // next frame, finds its controller disabled, returns the object and ends with false instead of
    // an exception.
    main->Disable();
    loop.RunFrame();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result());
    EXPECT_FALSE(existing.ActiveSelf());  // fetched (set active), then given back
    // Binding comes after the wait, so the behaviour never got an entity.
    EXPECT_EQ(existing.GetBehaviour<RecordedBehaviour>()->Entity(), nullptr);
    // Only the fetch and the disabling of the controller made before it.
    EXPECT_EQ(Journal(), (Strings{"fetch", "StaffController disable"}));
    EXPECT_EQ(EntityBindingsUtility::SceneObject(*entity), nullptr);
    // The flag stays set because no created hook ran, so a later initialisation still counts as
    // the first one.
    EXPECT_TRUE(entity->GetOrAddInitializedComponent().firstTimeInitialization);
}

TEST_F(MainControllerTest, DisableWhileTheOthersInitialiseRunsNoHook) {
    // Moves the wait from the fetch into StaffController's init. With no source in the blueprint
    // there is no object either, so the journal starts with "prime" and not with "fetch".
    StaffController::waitAFrame = true;
    Blueprint(7, {TypeAlias::StaffController}, nullptr);
    Entity* entity = general->CreateEntity(7);
    auto* main = EntityBindingsUtility::MainController<RecordedMain>(*entity);
    auto task = main->Initialize();
    EXPECT_FALSE(task.IsCompleted());
    main->Disable();
    loop.RunFrame();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result());
    // Prime and init had run before the wait and cannot be undone, so the controller is still
    // disabled, but no before-created hook or later step follows.
    EXPECT_EQ(Journal(), (Strings{"prime", "StaffController init", "StaffController disable"}));
    EXPECT_TRUE(entity->GetOrAddInitializedComponent().firstTimeInitialization);

    // A controller disabled before it initialises makes and runs nothing.
    Entity* other = general->CreateEntity(7);
    auto* early = EntityBindingsUtility::MainController<RecordedMain>(*other);
    early->Disable();
    auto refused = early->Initialize();
    ASSERT_TRUE(refused.IsCompleted());
    EXPECT_FALSE(refused.Result());
    // These are still the three entries of the first half: the refused initialisation added none,
    // not even "prime".
    EXPECT_EQ(Journal().size(), 3u);
    EXPECT_TRUE(EntityBindingsUtility::GetAllControllersExceptMain(*other).empty());
}

TEST_F(MainControllerTest, AFailingStepFailsTheInitialisationWithoutHooks) {
    Blueprint(7, {TypeAlias::StaffController}, nullptr);
    Entity* broken = general->CreateEntity(7);
    StaffController::failInit = true;
    // The exception does not leave Initialize(); the task completes at once and throws when its
    // result is read.
    auto failed = EntityBindingsUtility::MainController(*broken)->Initialize();
    ASSERT_TRUE(failed.IsCompleted());
    EXPECT_THROW(failed.Result(), std::runtime_error);
    EXPECT_EQ(Journal(), (Strings{"prime", "StaffController init"}));
    EXPECT_TRUE(broken->GetOrAddInitializedComponent().firstTimeInitialization);

    // The switch is static and shared by all StaffControllers. Left on, it would make the next
    // entity fail for the wrong reason.
    StaffController::failInit = false;
    Entity* unknownMode = general->CreateEntity(7);
    // The component is filled in before the main controller is asked for, so the initialisation
    // meets a scene object mode it does not handle. That gives std::out_of_range, distinct from
    // the std::runtime_error above.
    auto& initialized = unknownMode->GetOrAddInitializedComponent();
    initialized.involveSceneObject = true;
    initialized.mode = SceneObjectInitializationMode::OBSOLETE_2;
    auto refused = EntityBindingsUtility::MainController(*unknownMode)->Initialize();
    ASSERT_TRUE(refused.IsCompleted());
    EXPECT_THROW(refused.Result(), std::out_of_range);
}

TEST_F(MainControllerTest, AuthoredSourcesFetchAndTakeBackTheObject) {
    auto source = std::make_shared<Core::SceneObjectSource>();
    source->sourceType = SourceType::Project;
    source->sceneObject = Ref<SceneObject>(&Template());
    // The blueprint lists no controllers, so the behaviour on the copy is the one thing to bind
    // besides the main controller.
    Blueprint(7, {}, source);
    Entity* entity = general->CreateEntity(7);
    auto* main = EntityBindingsUtility::MainController(*entity);
    auto task = main->Initialize();
    // Runs a frame before looking at the task, so the test holds whether the authored source
    // answers at once or a frame later.
    loop.RunFrame();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.Result());
    Ref<SceneObject> copy(EntityBindingsUtility::SceneObject(*entity));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetBehaviour<RecordedBehaviour>()->Entity(), entity);
    main->Disable();
    EXPECT_FALSE(copy);
}

TEST_F(MainControllerTest, InjectedObjectIsBoundAndLeftAloneOnDisable) {
    Blueprint(7, {}, nullptr);
    Entity* entity = general->CreateEntity(7);
    auto* main = EntityBindingsUtility::MainController<RecordedMain>(*entity);
    SceneObject& made = scene.CreateObject("Guide");
    auto& behaviour = made.AddBehaviour<RecordedBehaviour>();
    // Must come before Initialize(): it records the Injected mode in the entity's component, and
    // the initialisation then binds this object without a source from the blueprint.
    main->InjectSceneObject(&made);
    EXPECT_EQ(entity->GetOrAddInitializedComponent().mode, SceneObjectInitializationMode::Injected);
    auto task = main->Initialize();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.Result());
    EXPECT_EQ(behaviour.Entity(), entity);
    main->Disable();
    // Contrast with a fetched object: this one came from outside, so disabling just unbinds it,
    // neither destroying it nor switching it off.
    EXPECT_FALSE(made.IsDestroyed());
    EXPECT_TRUE(made.ActiveSelf());
    EXPECT_EQ(EntityBindingsUtility::SceneObject(*entity), nullptr);
}

TEST_F(MainControllerTest, UnloadingTheSceneLeavesNoDanglingCallback) {
    Blueprint(7, {TypeAlias::StaffController, TypeAlias::RxController},
              Source(SourceType::Project, &Template()));
    std::vector<IMainController*> mains;
    for (int i = 0; i < 3; ++i) {
        Entity* entity = general->CreateEntity(7);
        auto* main = EntityBindingsUtility::MainController(*entity);
        auto task = main->Initialize();
        ASSERT_TRUE(task.IsCompleted());
        // The callback below writes to this heap counter, which is deleted when the entity's
        // subscriptions end. A callback running after that point would touch freed memory.
        int* counter = new int(0);  // freed by the subscription's end
        EcsRxDisposableExtensions::AddToEntity(
            EcsReactiveExtensions::OnChanged<HookComponent>(*entity, TypeAlias::SpeedComponent)
                .Subscribe([counter](const Changed<HookComponent>&) { ++*counter; }),
            *entity);
        EcsRxDisposableExtensions::AddToEntity(
            Platform::Rx::Subscription::Create([counter] { delete counter; }), *entity);
        mains.push_back(main);
    }
    Platform::Engine::SceneManager::UnloadScene("Center");
    // Unloading alone may leave the destroyed objects' memory in place. Flushing first makes sure
    // that the disabling below runs when the behaviours are really gone, so a leftover link to one
    // would be a dangling pointer.
    Platform::Engine::SceneManager::FlushDestroyed();  // the behaviours' memory is gone now
    Journal().clear();
    for (IMainController* main : mains)
        EntityDisableUtility::DisableAndDestroy(*main);
    // The behaviours went with their scene; the plain controllers were still disabled.
    EXPECT_EQ(Journal(), (Strings(3, "StaffController disable")));
    // DisableAndDestroy removes the entity as well as disabling its controllers, so the three
    // entities are gone.
    EXPECT_EQ(general->EntitiesCount(), 0);
    loop.RunFrame();
}

TEST_F(MainControllerTest, PurgeDropsTheBindingsWithoutDisabling) {
    Blueprint(7, {TypeAlias::StaffController}, nullptr);
    Entity* entity = general->CreateEntity(7);
    IMainController* main = EntityBindingsUtility::MainController(*entity);
    // Asking again returns the linked controller; a new one is made only if none is linked.
    EXPECT_EQ(EntityBindingsUtility::MainController(*entity), main);
    general->Purge();
    EXPECT_TRUE(Journal().empty());
    Entity* fresh = general->CreateEntity(7);
    // A new entity may get the address of a purged one, so a binding left behind by Purge() could
    // show up here as its controller.
    EXPECT_EQ(EntityBindingsUtility::ExistingMainController(*fresh), nullptr);
    EXPECT_NE(EntityBindingsUtility::MainController(*fresh), nullptr);
}

// Freeing the entities while an initialisation waits must end it: the resumed task yields
// false, gives a fetched object back and runs no hook on the freed entity.
TEST_F(MainControllerTest, FreeingTheEntitiesDuringEitherWaitEndsTheInitialisation) {
    // Two places to wait times two ways to free the entity give four cases.
    struct Case {
        const char* name;
        bool waitForObject;        // else the wait for the other controllers
        bool destroyTheDimension;  // else a purge
    };
    std::int32_t blueprintId = 7;
    for (const Case& c :
         {Case{"purge, object wait", true, false}, Case{"purge, others' wait", false, false},
          Case{"dimension destroyed, object wait", true, true},
          Case{"dimension destroyed, others' wait", false, true}}) {
        SCOPED_TRACE(c.name);
        // Incremented before use, so the cases register blueprints 8 to 11 and none meets the
        // blueprint of an earlier case.
        ++blueprintId;
        Journal().clear();
        templates.clear();
        StaffController::waitAFrame = !c.waitForObject;
        SceneObject& view = Template();
        Blueprint(blueprintId, {TypeAlias::StaffController},
                  c.waitForObject ? Source<NextFrameSource>(SourceType::Project, &view) : nullptr);
        // A reference to the fixture's own pointer, so the reset below really ends that dimension.
        // The third case leaves gameTemp empty, and the fourth finds it null and makes a new one.
        std::unique_ptr<Dimension>& home = c.destroyTheDimension ? gameTemp : general;
        if (!home)
            home = std::make_unique<Dimension>(c.destroyTheDimension ? DimensionName::GameTemp
                                                                     : DimensionName::General);
        Entity* entity = home->CreateEntity(blueprintId);
        auto task = EntityBindingsUtility::MainController(*entity)->Initialize();
        ASSERT_FALSE(task.IsCompleted());
        if (c.destroyTheDimension)
            home.reset();
        else
            home->Purge();
        loop.RunFrame();
        // The task must finish even though its entity is gone; a task left waiting forever would
        // be as wrong as one that resumes on freed memory.
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_FALSE(task.Result());
        const Strings expected =
            c.waitForObject ? Strings{"fetch"} : Strings{"prime", "StaffController init"};
        EXPECT_EQ(Journal(), expected);
        // A copy fetched after the purge went back to its source (a template's copy dies).
        EXPECT_TRUE(Platform::Engine::SceneManager::FindObjectsOfType<RecordedBehaviour>().empty());
        // Lets work put off to the end of a frame finish before the next case starts.
        loop.RunFrame();
    }
}

TEST_F(MainControllerTest, DestroyingAnEntityDisablesItsControllersFirst) {
    Blueprint(7, {TypeAlias::StaffController}, Source(SourceType::Project, &Template()));
    Entity* entity = general->CreateEntity(7);
    auto* main = EntityBindingsUtility::MainController<RecordedMain>(*entity);
    auto task = main->Initialize();
    ASSERT_TRUE(task.IsCompleted());
    Ref<SceneObject> copy(main->SceneObject());
    Journal().clear();

    EntityDisableUtility::DestroyEntity(*entity);
    EXPECT_EQ(general->EntitiesCount(), 0);
    // The same order as a plain Disable(): behaviours before ordinary controllers, while the
    // entity still exists.
    EXPECT_EQ(Journal(), (Strings{"Behaviour disable", "StaffController disable"}));
    EXPECT_FALSE(copy);
    // Nothing of the freed entity is left for a later disabling of the dimension to reach.
    EXPECT_TRUE(
        EntityBindingsUtility::BindingsOf(*general).Presenters().GetAllMainControllers().empty());
    main->Disable();  // the retired controller lives to the end of the frame; nothing runs
    EXPECT_EQ(Journal().size(), 2u);

    // Without a main controller the other controllers are still disabled and unlinked.
    Entity* loose = general->CreateEntity(7);
    // Links a controller directly, without asking for a main controller, so destroying the entity
    // cannot rely on a main controller to disable the rest.
    EntityBindingsUtility::GetOrCreateController(*loose, TypeAlias::StaffController);
    EntityDisableUtility::DestroyEntity(*loose);
    EXPECT_EQ(Journal().back(), "StaffController disable");
    EXPECT_EQ(general->EntitiesCount(), 0);
    loop.RunFrame();
}

class FactoryTest : public ControllerFixture {};

TEST_F(FactoryTest, MainControllerByType) {
    Entity& untyped = general->AddEntity(std::make_unique<Entity>());
    // Caught by hand because the message is checked too, which EXPECT_THROW cannot do.
    try {
        ECF::SelectMainController(untyped);
        ADD_FAILURE() << "an entity without type got a main controller";
    } catch (const InvalidOperationError& error) {
        EXPECT_NE(
            std::string(error.what()).find("Невозможно создать IMainController, не указан тип для"),
            std::string::npos);
    }

    auto noClass = std::make_unique<Entity>();
    noClass->AddOrReplace(std::make_unique<TypeComponent>(TypeAlias::MonsterController));
    Entity& orphan = general->AddEntity(std::move(noClass));
    LogCapture log;
    // A type without a class gives null and a logged error here, whereas a missing type throws
    // above and CreateController throws below for this same alias.
    EXPECT_EQ(ECF::CreateMainController(orphan), nullptr);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Нет контроллера в фабрике для "));
    EXPECT_EQ(EntityBindingsUtility::MainController(orphan), nullptr);

    EXPECT_THROW(ECF::CreateController(orphan, TypeAlias::MonsterController),
                 InvalidOperationError);
    auto rx = ECF::CreateController(orphan, TypeAlias::RxController);
    EXPECT_EQ(rx->Entity(), &orphan);
    EXPECT_TRUE(EntityBindingsUtility::GetAllControllersExceptMain(orphan).empty());  // not linked
}

TEST_F(FactoryTest, CreateWithNewEntityLinksAnUninitialisedMainController) {
    auto* main = ECF::CreateWithNewEntity<RecordedMain>();
    ASSERT_NE(main, nullptr);
    Entity* entity = main->Entity();
    EXPECT_EQ(entity->Type(), TypeAlias::TestMainController);
    EXPECT_EQ(entity->GetDimensionName(), DimensionName::General);
    EXPECT_EQ(EntityBindingsUtility::ExistingMainController(*entity), main);
    EXPECT_TRUE(main->FirstTimeInitialization());

    auto* temp =
        ECF::CreateWithNewEntity<RecordedMain>(TypeAlias::TestMainController, gameTemp.get());
    EXPECT_EQ(temp->Entity()->GetDimensionName(), DimensionName::GameTemp);

    // An alias without class fails after its entity was added.
    EXPECT_THROW(ECF::CreateWithNewEntity(TypeAlias::MonsterController, gameTemp.get()),
                 InvalidOperationError);
    // The entity is not taken back when the creation fails, so a caller that catches the error
    // still finds it in the dimension.
    EXPECT_EQ(gameTemp->GetEntitiesByType(TypeAlias::MonsterController).size(), 1u);
}

TEST_F(FactoryTest, CreateWithExistingOrNewEntityKeepsOneEntity) {
    auto* made = ECF::CreateWithExistingOrNewEntity<RecordedMain>(TypeAlias::TestMainController);
    ASSERT_NE(made, nullptr);
    // The entity of this type already has its controller linked, so the same pointer comes back
    // and the count stays at one.
    EXPECT_EQ(ECF::CreateWithExistingOrNewEntity<RecordedMain>(TypeAlias::TestMainController),
              made);
    EXPECT_EQ(general->EntitiesCount(), 1);

    // One entity without a linked controller: its controller is made, no entity.
    auto loose = std::make_unique<Entity>();
    loose->AddOrReplace(std::make_unique<TypeComponent>(TypeAlias::TestMainController));
    Entity& only = gameTemp->AddEntity(std::move(loose));
    auto* found = ECF::CreateWithExistingOrNewEntity<RecordedMain>(TypeAlias::TestMainController,
                                                                   gameTemp.get());
    EXPECT_EQ(found->Entity(), &only);
    EXPECT_EQ(gameTemp->EntitiesCount(), 1);

    // Adds a second entity of the type to General, next to the one from the first call. The one in
    // gameTemp does not count, hence the 2 in the message.
    ECF::CreateWithNewEntity<RecordedMain>();
    try {
        ECF::CreateWithExistingOrNewEntity<RecordedMain>(TypeAlias::TestMainController);
        ADD_FAILURE() << "two entities of one type were accepted";
    } catch (const InvalidOperationError& error) {
        EXPECT_NE(std::string(error.what())
                      .find("Существует 2 сущностей типа TestMainController в General, 2 Entities. "
                            "Для операции CreateWithExistingOrNewEntity"),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
