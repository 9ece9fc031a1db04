/*
 * Runs the startup and shutdown states one at a time in a sequence machine and checks how each
 * ends: completed, failed with a given error, or still waiting for a frame. Probe controllers
 * stand in for the real main controllers; they write to a shared journal, which shows what was
 * called and in which order. A test sets a probe's answer and its number of frames, starts a state
 * through Run, then steps the loop by hand. The later tests do the same for scene unloading,
 * engine settings and entity creation.
 */
#include <gtest/gtest.h>

#include "platform/assets/Addressables.h"
#include "platform/assets/ContentLoader.h"

#include <map>

#include "../saves/SavesTestSupport.h"
#include "framework/assets/AssetSystem.h"
#include "framework/bindings/EntityBindingsUtility.h"
#include "framework/controllers/EntityController.h"
#include "framework/entities/builders/BlueprintSource.h"
#include "framework/entities/builders/EntityBuilder.h"
#include "framework/serialization/TypeAlias.h"
#include "lifecycle/states/ApplicationStates.h"
#include "lifecycle/states/ControllerStates.h"
#include "lifecycle/states/UnloadAddressablesSceneState.h"
#include "platform/assets/AddressableScenes.h"
#include "platform/engine/EngineSettings.h"
#include "platform/tasks/Scheduler.h"
#include "support/LogCapture.h"

using namespace Testing;
using Core::TypeAlias;
using Project::ProjectErrors;
using Strings = std::vector<std::string>;

namespace {

// One list for the whole process, shared by all the probe types so that their lines interleave in
// call order. SetUp clears it between tests.
Strings& Journal() {
    static Strings lines;
    return lines;
}

enum class Answer { True, False, Throw };

// A main controller whose initialisation answers as told, after `frames` frames. It keeps
// itself alive across its wait, as a real one does, and touches nothing of its entity after it.
template <TypeAlias Alias>
class ProbeMain : public Core::EntityController, public Core::IMainController {
public:
    Core::TypeAlias GetTypeAlias() const override { return Alias; }
    Platform::Tasks::Task<bool> Initialize() override {
        // The entity is read here, before the first wait, because it may be freed by the time the
        // coroutine resumes. The locked pointer travels as a parameter, so the coroutine frame
        // owns the controller until it ends.
        return Run(weak_from_this().lock(),
                   Core::AliasText(Alias) + " " + std::to_string(e->Guid()));
    }
    void Disable() override { Journal().push_back("disable " + std::to_string(e->Guid())); }

    // Statics of a template exist once per alias: setting Center::frames leaves Session and
    // Tutorial alone, but affects every Center controller at once.
    static inline Answer answer = Answer::True;
    static inline int frames = 0;

private:
    // Static, so there is no `this` to reach a freed entity through; what it needs after the wait
    // is in its parameters.
    static Platform::Tasks::Task<bool> Run(std::shared_ptr<Core::IEntityController> keep,
                                           std::string name) {
        Journal().push_back("init " + name);
        // With frames at 0 the loop never suspends, so "init" and "done" are written in the same
        // call. The answer is read after the wait, not when the initialisation starts.
        for (int i = 0; i < frames; ++i)
            co_await Platform::Tasks::NextFrame();
        Journal().push_back("done " + name);
        if (answer == Answer::Throw) throw std::runtime_error(name + " broken");
        co_return answer == Answer::True;
    }
};

using Center = ProbeMain<TypeAlias::CenterController>;
using Session = ProbeMain<TypeAlias::Event_1_Controller>;
using Tutorial = ProbeMain<TypeAlias::Tutorial>;

class StartupStatesTest : public SavesFixture {
protected:
    void SetUp() override {
        SavesFixture::SetUp();
        Core::TypeUtilities::Register<Center>(TypeAlias::CenterController);
        Core::TypeUtilities::Register<Session>(TypeAlias::Event_1_Controller);
        Core::TypeUtilities::Register<Tutorial>(TypeAlias::Tutorial);
        // The probes' settings are static and outlive a test, so they are put back here or one
        // test's failure answer would leak into the next.
        for (Answer* answer : {&Center::answer, &Session::answer, &Tutorial::answer})
            *answer = Answer::True;
        Center::frames = Session::frames = Tutorial::frames = 0;
        Journal().clear();
        Core::Dimension::SetCurrent(&General());
    }
    Core::Dimension& General() { return Project::Game::GameState()->General(); }
    // The guids in the expected texts follow creation order from 10000, so adding an entity
    // earlier in a test shifts the numbers after it.
    Core::Entity& Add(TypeAlias type) { return AddGameEntity(General(), type, 0); }
    std::shared_ptr<Core::SequenceSSM> InitMain(bool strict, std::vector<TypeAlias> types) {
        return Run({std::make_shared<Project::InitMainControllersForEntityTypes>(
            strict, std::move(types))});
    }
};

TEST_F(StartupStatesTest, InitialisationsStartTogetherAndTheStateEndsWithTheLast) {
    Add(TypeAlias::Event_1_Controller);
    Add(TypeAlias::CenterController);
    Add(TypeAlias::CenterController);
    Center::frames = 2;
    Session::frames = 1;
    auto machine = InitMain(true, {TypeAlias::Event_1_Controller, TypeAlias::CenterController});
    // All three "init" lines are there before a frame has run, so no initialisation waits for
    // another to finish.
    EXPECT_EQ(Journal(), (Strings{"init Event_1_Controller 10000", "init CenterController 10001",
                                  "init CenterController 10002"}));
    loop.RunFrame();
    // After one frame the session is done, but the two centers still have a frame to wait, so the
    // state has to stay open.
    EXPECT_FALSE(machine->IsFinished());
    loop.RunFrame();
    EXPECT_TRUE(machine->IsCompleted());

    EXPECT_TRUE(InitMain(true, {})->IsCompleted());
}

TEST_F(StartupStatesTest, AMissingTypeOrAFailedInitialisationFailsTheState) {
    Add(TypeAlias::Event_1_Controller);
    Add(TypeAlias::CenterController);
    // Tutorial has no entity here. The empty journal below shows that the strict state looks for
    // its types before it initialises one, so the session that does exist is left untouched.
    auto missing = InitMain(true, {TypeAlias::Event_1_Controller, TypeAlias::Tutorial});
    ASSERT_TRUE(missing->IsFailed());
    EXPECT_EQ(missing->Error()->code, ProjectErrors::NoEntityWithType);
    EXPECT_EQ(missing->Error()->message, "Tutorial, General");
    EXPECT_TRUE(Journal().empty());
    // Without strict the missing type is passed over and the session alone is initialised.
    EXPECT_TRUE(
        InitMain(false, {TypeAlias::Event_1_Controller, TypeAlias::Tutorial})->IsCompleted());

    // An answer of false gives the same error code as a missing entity, and the message names just
    // the type and the dimension.
    Center::answer = Answer::False;
    auto refused = InitMain(true, {TypeAlias::Event_1_Controller, TypeAlias::CenterController});
    ASSERT_TRUE(refused->IsFailed());
    EXPECT_EQ(refused->Error()->code, ProjectErrors::NoEntityWithType);
    EXPECT_EQ(refused->Error()->message, "CenterController, General");

    Center::answer = Answer::Throw;
    // The wait makes the exception come out of a resumed coroutine, after InitMain has returned.
    // The state must still catch it, add its text to the message and keep it as the inner
    // exception.
    Center::frames = 1;
    auto raised = InitMain(true, {TypeAlias::Event_1_Controller, TypeAlias::CenterController});
    loop.RunFrame();
    ASSERT_TRUE(raised->IsFailed());
    ASSERT_NE(raised->Error(), nullptr);
    EXPECT_EQ(raised->Error()->code, ProjectErrors::NoEntityWithType);
    EXPECT_EQ(raised->Error()->message, "CenterController, General: CenterController 10001 broken");
    EXPECT_TRUE(raised->Error()->innerException);
}

// The dimension purged, or the flow dropped, while the initialisations wait: nothing is read
// from the freed entities and nothing reports into a state that is gone.
TEST_F(StartupStatesTest, APurgeOrADroppedFlowDuringTheWaitIsSafe) {
    Add(TypeAlias::CenterController);
    Center::frames = 1;
    auto purged = InitMain(true, {TypeAlias::CenterController});
    // Frees the entity while its controller is suspended. The coroutine's own pointer keeps the
    // controller alive, and its true answer still completes the state.
    General().Purge();
    loop.RunFrame();
    EXPECT_TRUE(purged->IsCompleted());

    Add(TypeAlias::CenterController);
    auto dropped = InitMain(true, {TypeAlias::CenterController});
    Tutorial::frames = 1;
    // There is no Tutorial entity after the purge, so this state makes one and then waits a frame
    // for its controller. Two machines are now pending.
    auto create = Run({std::make_shared<Project::InitOrCreate>(TypeAlias::Tutorial)});
    // The handles are let go before the release call, so that both machines are dropped while
    // their coroutines are still suspended; the purge then takes the entities as well.
    dropped.reset();
    create.reset();
    Core::SequenceSSM::ReleaseDroppedMachines();
    General().Purge();
    loop.RunFrames(2);
    // rfind with position 0 is a prefix test: the last line starts with "done", so a coroutine ran
    // to its end after its machine was dropped.
    EXPECT_EQ(Journal().back().rfind("done", 0), 0u);
}

TEST_F(StartupStatesTest, InitOrCreateInitialisesTheFirstOrANewEntity) {
    auto created = Run({std::make_shared<Project::InitOrCreate>(TypeAlias::Tutorial)});
    EXPECT_TRUE(created->IsCompleted());
    ASSERT_EQ(General().GetEntitiesByType(TypeAlias::Tutorial).size(), 1u);
    // Adds a second tutorial, guid 10001. The journal below mentions 10000 alone, so with several
    // candidates the first is initialised and no new one is made.
    Add(TypeAlias::Tutorial);
    Journal().clear();
    EXPECT_TRUE(Run({std::make_shared<Project::InitOrCreate>(TypeAlias::Tutorial)})->IsCompleted());
    EXPECT_EQ(Journal(), (Strings{"init Tutorial 10000", "done Tutorial 10000"}));

    Tutorial::answer = Answer::Throw;
    auto raised = Run({std::make_shared<Project::InitOrCreate>(TypeAlias::Tutorial)});
    ASSERT_TRUE(raised->IsFailed());
    ASSERT_NE(raised->Error(), nullptr);
    // The message is the exception's text alone, without the type and dimension that
    // InitMainControllersForEntityTypes puts in front.
    EXPECT_EQ(raised->Error()->message, "Tutorial 10000 broken");
    EXPECT_TRUE(raised->Error()->innerException);
}

TEST_F(StartupStatesTest, DisablingWalksFromTheEndAndDestroysWhenAsked) {
    for (int i = 0; i < 3; ++i)
        Add(TypeAlias::CenterController);
    // This fourth center gets no controller: MainController is called below for the first three,
    // and that call is what links one.
    Core::Entity& unlinked = Add(TypeAlias::CenterController);
    const auto& centers = General().GetEntitiesByType(TypeAlias::CenterController);
    for (int i = 0; i < 3; ++i)
        Core::EntityBindingsUtility::MainController(*centers[i]);
    EXPECT_TRUE(Run({std::make_shared<Project::DisableMainControllersForEntityTypes>(
                        &General(), false, std::vector{TypeAlias::CenterController})})
                    ->IsCompleted());
    EXPECT_EQ(Journal(), (Strings{"disable 10002", "disable 10001", "disable 10000"}));
    // Disabling must not create a controller just to disable it, so the unlinked entity still has
    // none. With the destroy flag false all four entities remain.
    EXPECT_EQ(Core::EntityBindingsUtility::ExistingMainController(unlinked), nullptr);
    EXPECT_EQ(centers.size(), 4u);

    Journal().clear();
    EXPECT_TRUE(Run({std::make_shared<Project::DisableMainControllersForEntityTypes>(
                        &General(), true, std::vector{TypeAlias::CenterController})})
                    ->IsCompleted());
    // With the flag true the unlinked entity is destroyed too, although it had no controller to
    // disable.
    EXPECT_TRUE(General().GetEntitiesByType(TypeAlias::CenterController).empty());
    // A null dimension is accepted and the state completes with nothing to do.
    EXPECT_TRUE(Run({std::make_shared<Project::DisableMainControllersForEntityTypes>(
                        nullptr, true, std::vector{TypeAlias::CenterController})})
                    ->IsCompleted());
}

TEST_F(StartupStatesTest, EveryLinkedMainControllerOfADimensionIsDisabled) {
    Core::EntityBindingsUtility::MainController(Add(TypeAlias::CenterController));
    Core::EntityBindingsUtility::MainController(Add(TypeAlias::Event_1_Controller));
    // Has no linked controller, so no line for guid 10002 is expected.
    Add(TypeAlias::Tutorial);
    EXPECT_TRUE(Run({std::make_shared<Project::DisableAllControllersInDimension>(
                        Core::DimensionName::General)})
                    ->IsCompleted());
    // Sorted because this test does not depend on the order in which controllers of different
    // types are disabled.
    std::sort(Journal().begin(), Journal().end());
    EXPECT_EQ(Journal(), (Strings{"disable 10000", "disable 10001"}));
    Project::Game::Disable();  // no game: nothing to disable
    EXPECT_TRUE(Run({std::make_shared<Project::DisableAllControllersInDimension>(
                        Core::DimensionName::General)})
                    ->IsCompleted());
}

TEST_F(StartupStatesTest, AnUnloadedSceneIsGoneWhenTheStateCompletes) {
    using Platform::Engine::AddressableScenes;
    using Platform::Engine::SceneManager;
    // Scenes this layer can read: the shipped centers carry the rooms of the layers above.
    struct Scenes {
        // Resetting after the override makes the addressables start afresh from the fixture
        // folder. The destructor undoes both, also when a failed ASSERT leaves the test early, so
        // later tests don't read these scenes.
        Scenes() {
            Platform::Engine::ContentFolder::Override(std::string(PARAVAULT_FIXTURES_DIR) +
                                                      "/lifecycle-scenes");
            Platform::Engine::Addressables::Reset();
        }
        ~Scenes() {
            Platform::Engine::ContentFolder::Override({});
            Platform::Engine::Addressables::Reset();
        }
    } scenes;
    auto loaded = AddressableScenes::LoadSceneAsync("Center1");
    loop.RunFrame();
    ASSERT_TRUE(loaded.IsDone());
    ASSERT_NE(loaded.Scene(), nullptr);
    auto unload = std::make_shared<Project::UnloadAddressablesSceneState>(loaded);
    auto machine = Run({unload});
    // Unloading takes a frame: the state waits for it and completes when the scene is gone, which
    // the test's own handle then shows as a null scene.
    EXPECT_FALSE(machine->IsFinished());
    loop.RunFrame();
    EXPECT_TRUE(machine->IsCompleted());
    EXPECT_EQ(SceneManager::GetScene("Center1"), nullptr);
    EXPECT_EQ(loaded.Scene(), nullptr);

    auto again = AddressableScenes::LoadSceneAsync("Center2");
    loop.RunFrame();
    auto messaged = std::make_shared<Project::UnloadAddressablesSceneState>(again);
    auto failing = Run({messaged});
    // A message that arrives during the unload fails the state, and it leaves no error object,
    // unlike the initialisation failures above.
    messaged->HandleMessage(*failing, "anything");
    EXPECT_TRUE(failing->IsFailed());
    EXPECT_EQ(failing->Error(), nullptr);

    auto dropped = Run({std::make_shared<Project::UnloadAddressablesSceneState>(again)});
    dropped.reset();
    Core::SequenceSSM::ReleaseDroppedMachines();
    // The scene is gone after this frame although neither machine completed its unload state.
    loop.RunFrame();
    EXPECT_EQ(SceneManager::GetScene("Center2"), nullptr);
}

TEST_F(StartupStatesTest, EngineAssetAndBlueprintStates) {
    Platform::Engine::EngineSettings::Reset();
    EXPECT_TRUE(Run({std::make_shared<Project::ConfigureEngineApplication>()})->IsCompleted());
    EXPECT_EQ(Platform::Engine::EngineSettings::vSyncCount, 0);
    EXPECT_EQ(Platform::Engine::EngineSettings::targetFrameRate, 300);
    // Configuring the application also makes a failed engine assertion throw. These settings are
    // static, hence the Reset before and after.
    EXPECT_THROW(Platform::Engine::Assert::IsTrue(false, "broken"),
                 Platform::Engine::AssertionError);
    Platform::Engine::EngineSettings::Reset();

    auto noAssets = Run({std::make_shared<Project::CreateAssetSystem>()});
    EXPECT_TRUE(noAssets->IsFailed());

    Core::EntityBuilder blueprint("Staff", 77);
    blueprint.Add(std::make_unique<Core::TypeComponent>(TypeAlias::StaffController));
    LogCapture log;
    // Ids and builders are paired by position: 77 has its blueprint and yields one entity, while
    // 78 has a null one, which is logged and skipped without failing the state.
    EXPECT_TRUE(Run({std::make_shared<Project::CreateEntitiesWithEntityBuildersState>(
                        std::vector<std::int32_t>{77, 78},
                        std::vector<const Core::EntityBuilder*>{&blueprint, nullptr})})
                    ->IsCompleted());
    EXPECT_EQ(General().GetEntitiesByType(TypeAlias::StaffController).size(), 1u);
    EXPECT_EQ(log.Errors(), Strings{"78 – нет такого EntityBuilder"});
}

}  // namespace
